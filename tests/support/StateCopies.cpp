/*
 * Runs jobs in forked copies of the process and gathers the text each sends back through a pipe.
 * runInCopies deals the jobs out to worker copies; each worker runs its share through
 * runSideBySide, one further copy at a time, and sends the results back as a single packed text.
 * The first process then unpacks every share into the slots of the original job order. A job
 * without a good answer keeps a result with ok false and no text.
 */
#include "support/StateCopies.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace testsupport {
namespace {

// A copy still being waited for: fd is the read end of its pipe, job the index of its slot in the
// results.
struct Running {
    std::size_t job = 0;
    pid_t pid = -1;
    int fd = -1;
    std::chrono::steady_clock::time_point deadline;
};

// In the copy: sockets and the output streams go nowhere, then the job, its text up the pipe.
[[noreturn]] void runCopy(const std::function<std::string()>& job, int fd) {
    const int quiet = open("/dev/null", O_RDWR);
    rlimit limit{};
    // The descriptors looked at stop at the soft limit or 4096, whichever is lower: a limit of
    // 1024 checks 0 to 1023, a limit of 65536 checks 0 to 4095.
    const int top =
        getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 4096 ? static_cast<int>(limit.rlim_cur) : 4096;
    for (int f = 0; f < top; ++f) {
        struct stat st {};
        // dup2 replaces the socket under its own number in this copy only; the parent's descriptor
        // stays connected.
        if (f != fd && f != quiet && fstat(f, &st) == 0 && S_ISSOCK(st.st_mode)) dup2(quiet, f);
    }
    dup2(quiet, 1);
    dup2(quiet, 2);
    const std::string text = job();
    // A pipe may take only part of a long text, so the rest is sent in further writes.
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // _exit skips the exit handlers, static destructors and stdio flush inherited from the parent.
    _exit(0);
}

std::vector<CopyResult> runSideBySide(const std::vector<std::function<std::string()>>& jobs, int atOnce,
                                      double secondsEach) {
    std::vector<CopyResult> results(jobs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    std::fflush(nullptr);  // what is buffered is written once, by this process
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < atOnce) {
            int ends[2];
            if (pipe(ends) != 0) {
                ++next;  // no pipe, no copy: that job gives no answer
                continue;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(ends[0]);
                runCopy(jobs[next], ends[1]);
            }
            // While the parent held this write end, read would never report end of file. Closing
            // it before the next fork also keeps later copies from inheriting it.
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                ++next;
                continue;
            }
            const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(secondsEach));
            running.push_back({next++, pid, ends[0], std::chrono::steady_clock::now() + limit});
        }
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        // Waking at least every 100 ms lets the deadlines be checked when no copy sends anything.
        poll(fds.data(), fds.size(), 100);
        // Going backwards, an erase moves only entries already handled, so fds[i] still belongs to
        // running[i].
        for (std::size_t i = running.size(); i-- > 0;) {
            Running& r = running[i];
            bool done = false;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[8192];
                const ssize_t n = read(r.fd, buffer, sizeof buffer);
                if (n > 0)
                    results[r.job].text.append(buffer, static_cast<std::size_t>(n));
                else
                    done = true;
            }
            // A copy whose end of file was just read is not late, even past its deadline.
            const bool late = !done && std::chrono::steady_clock::now() > r.deadline;
            if (late) kill(r.pid, SIGKILL);
            if (!done && !late) continue;
            int status = 0;
            waitpid(r.pid, &status, 0);
            close(r.fd);
            results[r.job].ok = !late && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!results[r.job].ok) results[r.job].text.clear();
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return results;
}

// A share's results as one text: for each, "1 LENGTH\n" and its text (0 when it gave none).
std::string packed(const std::vector<CopyResult>& results) {
    std::string out;
    for (const CopyResult& r : results) out += (r.ok ? "1 " : "0 ") + std::to_string(r.text.size()) + "\n" + r.text;
    return out;
}

// For "1 3\nabc0 0\n" the first line ends at 3, the text is the 3 bytes from 4, and the next
// record starts at 7. A text cut short leaves the remaining results untouched, thus not ok.
void unpack(const std::string& text, std::vector<CopyResult*> into) {
    std::size_t at = 0;
    for (CopyResult* r : into) {
        const std::size_t line = text.find('\n', at);
        if (line == std::string::npos || line - at < 3) return;
        const std::size_t length = std::stoul(text.substr(at + 2, line - at - 2));
        if (line + 1 + length > text.size()) return;
        r->ok = text[at] == '1';
        r->text = text.substr(line + 1, length);
        at = line + 1 + length;
    }
}

}  // namespace

// A fork copies the page tables of the whole process, which takes a large process a while and
// holds the one it is made from: copies made from atOnce copies, each working through its share
// one after another, make their forks side by side.
std::vector<CopyResult> runInCopies(const std::vector<std::function<std::string()>>& jobs, int atOnce,
                                    double secondsEach) {
    if (atOnce <= 1 || jobs.size() <= 1) return runSideBySide(jobs, 1, secondsEach);
    const std::size_t shares = std::min(jobs.size(), static_cast<std::size_t>(atOnce));
    std::vector<std::function<std::string()>> workers;
    for (std::size_t w = 0; w < shares; ++w)
        workers.push_back([&jobs, w, shares, secondsEach] {
            std::vector<std::function<std::string()>> mine;
            // Dealt out in strides: 7 jobs in 3 shares give 0,3,6 then 1,4 then 2,5. The unpacking
            // loop below must use the same stride.
            for (std::size_t j = w; j < jobs.size(); j += shares) mine.push_back(jobs[j]);
            return packed(runSideBySide(mine, 1, secondsEach));
        });
    // A worker's limit covers its largest share plus a second: 7 jobs in 3 shares at 10 s each
    // give 3 * 10 + 1 = 31 s.
    const double shareSeconds = secondsEach * static_cast<double>((jobs.size() + shares - 1) / shares) + 1.0;
    const std::vector<CopyResult> done = runSideBySide(workers, static_cast<int>(shares), shareSeconds);
    std::vector<CopyResult> results(jobs.size());
    for (std::size_t w = 0; w < shares; ++w) {
        std::vector<CopyResult*> into;
        for (std::size_t j = w; j < jobs.size(); j += shares) into.push_back(&results[j]);
        if (done[w].ok) unpack(done[w].text, into);
    }
    return results;
}

}  // namespace testsupport
