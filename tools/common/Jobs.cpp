// The generators' job runner: a fixed number of threads take the jobs in list
// order from a shared counter; each failure is stored in the slot of its job,
// so the list comes back in job order whatever the threads' timing.
#include "Jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace tools {

namespace {

std::string JoinMessages(const std::vector<JobFailure>& failures)
{
    std::string text;
    for (const JobFailure& f : failures) {
        if (!text.empty())
            text += "; ";
        text += f.job + ": " + f.message;
    }
    return text;
}

// Runs one job; its failures (several when it ran jobs of its own).
std::vector<JobFailure> RunOne(const Job& job)
{
    try {
        job.run();
        return {};
    } catch (const JobsFailed& inner) {
        std::vector<JobFailure> out;
        for (const JobFailure& f : inner.Failures())
            out.push_back({job.name + " / " + f.job, f.message});
        return out;
    } catch (const std::exception& e) {
        return {{job.name, e.what()}};
    } catch (...) {
        return {{job.name, "an exception of unknown type"}};
    }
}

} // namespace

JobsFailed::JobsFailed(std::vector<JobFailure> list) : std::runtime_error(JoinMessages(list)), failures(std::move(list))
{
}

std::vector<JobFailure> RunJobs(const std::vector<Job>& jobs, unsigned workers)
{
    if (workers == 0)
        workers = std::max(1u, std::thread::hardware_concurrency());
    workers = std::min<size_t>(workers, jobs.size());

    std::vector<std::vector<JobFailure>> slots(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();)
            slots[i] = RunOne(jobs[i]);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break; // fewer threads then; the calling thread still runs every job left
        }
    }
    if (workers > 0)
        work(); // the calling thread is one of the workers
    for (std::thread& t : threads)
        t.join();

    std::vector<JobFailure> failures;
    for (std::vector<JobFailure>& slot : slots)
        failures.insert(failures.end(), slot.begin(), slot.end());
    return failures;
}

void RunJobsOrThrow(const std::vector<Job>& jobs, unsigned workers)
{
    std::vector<JobFailure> failures = RunJobs(jobs, workers);
    if (!failures.empty())
        throw JobsFailed(std::move(failures));
}

} // namespace tools
