// The developer scene of TestCompression: the sample numbered picture's region texture, with the
// sizes of its packaged files (the gzip region list against its plain JSON) to check by eye.
// Object names: "RegionTexture", "Sizes".
#pragma once

class Engine;

void BuildTestCompressionScene(Engine& engine);
