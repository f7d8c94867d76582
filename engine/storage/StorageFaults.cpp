#include "engine/storage/StorageFaults.h"

#include <cerrno>
#include <cstdlib>

int StorageFaults::Check(Step step, const std::string& path) {
    if (!active || step != ruleStep) {
        return 0;
    }
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.find(ruleName) != std::string::npos ? ruleError : 0;
}

void StorageFaults::Set(Step step, int error, const std::string& nameContains) {
    active = true;
    ruleStep = step;
    ruleError = error;
    ruleName = nameContains;
}

void StorageFaults::Clear() {
    active = false;
    ruleName.clear();
}

bool StorageFaults::FromEnvironment() {
    const char* text = std::getenv("TINTARA_STORAGE_FAULTS");
    if (!text || !*text) {
        return true;
    }
    std::string rule = text;
    size_t first = rule.find(':');
    size_t second = first == std::string::npos ? first : rule.find(':', first + 1);
    if (second == std::string::npos) {
        return false;
    }
    std::string step = rule.substr(0, first), error = rule.substr(first + 1, second - first - 1);
    Step s;
    if (step == "write") {
        s = Step::Write;
    } else if (step == "fsync") {
        s = Step::Fsync;
    } else if (step == "rename") {
        s = Step::Rename;
    } else {
        return false;
    }
    int e = error == "ENOSPC" ? ENOSPC : error == "EIO" ? EIO : error == "EROFS" ? EROFS : 0;
    if (e == 0) {
        return false;
    }
    Set(s, e, rule.substr(second + 1));
    return true;
}
