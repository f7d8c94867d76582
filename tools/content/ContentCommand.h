// The command line of tintara-content: picture, check, catalog, sheet, preview, assets, generate,
// import and credits.
#pragma once

#include <string>
#include <vector>

class ContentCommand {
public:
    // Returns the process exit code: 0 when everything was made and passed, 1 on failures, 2 on usage.
    static int Run(const std::vector<std::string>& args);

private:
    static int Picture(const std::vector<std::string>& args);
    static int Check(const std::vector<std::string>& args);
    static int Catalog(const std::vector<std::string>& args);
    static int Sheet(const std::vector<std::string>& args);
    static int Assets(const std::vector<std::string>& args);
    static int Generate(const std::vector<std::string>& args);
    static int Preview(const std::vector<std::string>& args);
    static int Import(const std::vector<std::string>& args);
    static int Credits(const std::vector<std::string>& args);
    static int Usage();
};
