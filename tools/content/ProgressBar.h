// A one-line progress bar for batch runs on the terminal, safe to advance from worker threads.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

class ProgressBar {
public:
    ProgressBar(int total, std::FILE* out = stderr);
    void Advance(const std::string& label);
    void Finish();

private:
    int total;
    int done = 0;
    std::FILE* out;
    bool terminal;
    std::mutex mutex;
};
