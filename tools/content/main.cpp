// tintara-content: makes pictures and catalogs from line art; see ContentCommand for the commands.
#include "tools/content/ContentCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return ContentCommand::Run(args);
}
