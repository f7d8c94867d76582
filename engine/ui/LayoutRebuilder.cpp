#include "engine/ui/LayoutRebuilder.h"

void LayoutRebuilder::Rebuild(GameObject& /*root*/) {}
