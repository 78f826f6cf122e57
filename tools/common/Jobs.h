// A small job runner for the content generators: independent jobs on a
// bounded pool of threads. Every job runs even when others fail; what a job
// throws is caught and handed back to the caller as a failure named after the
// job, so a generator can list every failure and exit non-zero instead of
// ending in std::terminate.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

struct Job {
    std::string name;
    std::function<void()> run;
};

struct JobFailure {
    std::string job;     // the job's name; "group / part" for a job run inside a job
    std::string message; // what it threw
};

// Runs every job on at most `workers` threads (0: one per processor core),
// starting them in list order. Returns the failures in job order.
std::vector<JobFailure> RunJobs(const std::vector<Job>& jobs, unsigned workers = 0);

// Thrown by RunJobsOrThrow; carries the failure list, which RunJobs flattens
// into its own list when a job that runs jobs of its own throws it.
class JobsFailed : public std::runtime_error {
public:
    explicit JobsFailed(std::vector<JobFailure> failures);
    const std::vector<JobFailure>& Failures() const { return failures; }

private:
    std::vector<JobFailure> failures;
};

// RunJobs for a job made of jobs: runs them all, then throws JobsFailed when
// any of them failed.
void RunJobsOrThrow(const std::vector<Job>& jobs, unsigned workers = 0);

} // namespace tools
