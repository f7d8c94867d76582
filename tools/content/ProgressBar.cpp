#include "tools/content/ProgressBar.h"

#include <unistd.h>

ProgressBar::ProgressBar(int total_, std::FILE* out_) : total(total_), out(out_), terminal(isatty(fileno(out_))) {}

void ProgressBar::Advance(const std::string& label) {
    std::lock_guard<std::mutex> lock(mutex);
    ++done;
    constexpr int WIDTH = 30;
    int filled = total > 0 ? done * WIDTH / total : WIDTH;
    std::string bar(filled, '#');
    bar.append(WIDTH - filled, '.');
    // Off a terminal (logs, CI) a redrawn line would pile up, so each step gets its own line.
    std::fprintf(out, "%s[%s] %d/%d %-32.32s%s", terminal ? "\r" : "", bar.c_str(), done, total, label.c_str(),
                 terminal ? "" : "\n");
    std::fflush(out);
}

void ProgressBar::Finish() {
    std::lock_guard<std::mutex> lock(mutex);
    if (terminal) {
        std::fprintf(out, "\n");
    }
}
