// Disk failures on demand, for the checks that every save survives a full or failing disk: the
// writer asks before each step whether that step should fail, and with which error. Off unless a
// test sets a rule or the TINTARA_STORAGE_FAULTS variable names one ("write:ENOSPC:finished_",
// steps write, fsync or rename; errors ENOSPC, EIO or EROFS; the last field a part of the file name).
#pragma once

#include <string>

class StorageFaults {
public:
    enum class Step { Write, Fsync, Rename };

    // The error the step on `path` should fail with, 0 for none.
    static int Check(Step step, const std::string& path);

    // One rule at a time: every `step` on a file whose name contains `nameContains` fails with `error`.
    static void Set(Step step, int error, const std::string& nameContains);
    static void Clear();
    // Reads TINTARA_STORAGE_FAULTS; false (and no rule) when it is set but does not read.
    static bool FromEnvironment();

private:
    static inline bool active = false;
    static inline Step ruleStep = Step::Write;
    static inline int ruleError = 0;
    static inline std::string ruleName;
};
