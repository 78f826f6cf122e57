// The generators' job runner: every job runs, what a job throws comes back as
// a named failure in job order (through a group's name for jobs run inside a
// job), no more threads run at once than asked for; and the picture generator
// lists its failed writes and exits non-zero instead of aborting.
#include "Jobs.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Keeps the order of the failures, so that comparing the result with a list checks both which jobs
// failed and their order.
std::vector<std::string> Names(const std::vector<tools::JobFailure>& failures)
{
    std::vector<std::string> names;
    for (const tools::JobFailure& f : failures)
        names.push_back(f.job);
    return names;
}

// Every third job throws, from 0 to 39, which makes 14 failures among 40 jobs. The jobs after a
// failed one must still run, and the failures must come back in list order whichever thread met
// them first.
TEST(Jobs, EveryJobRunsAndEachFailureIsListedInJobOrder)
{
    for (unsigned workers : {1u, 4u, 0u}) {
        SCOPED_TRACE(workers);
        constexpr int count = 40;
        // One counter per job, so a job that is skipped or run twice shows up by its number. They
        // are atomic because the jobs may run on several threads.
        std::vector<std::atomic<int>> runs(count);
        std::vector<tools::Job> jobs;
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            const std::string name = "job " + std::to_string(i);
            jobs.push_back({name, [&runs, i] {
                                ++runs[i];
                                if (i % 3 == 0)
                                    throw std::runtime_error("broke at " + std::to_string(i));
                            }});
            if (i % 3 == 0)
                expected.push_back(name);
        }
        const std::vector<tools::JobFailure> failures = tools::RunJobs(jobs, workers);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        EXPECT_EQ(Names(failures), expected);
        // Ties each message to its own job: "broke at 3" loses its first nine characters and must
        // give "job 3". A list with the right names but swapped messages would fail here.
        for (const tools::JobFailure& f : failures)
            EXPECT_EQ("job " + f.message.substr(std::string("broke at ").size()), f.job);
    }
}

// Each job counts itself in and out, and the highest count seen is the number of jobs that
// overlapped. The thread ids give a second bound, on how many different threads took part.
TEST(Jobs, NoMoreThreadsRunAtOnceThanAskedFor)
{
    std::atomic<int> running{0}, most{0};
    std::mutex idsLock;
    std::set<std::thread::id> ids;
    std::vector<tools::Job> jobs;
    for (int i = 0; i < 30; ++i)
        jobs.push_back({"job", [&] {
                            const int now = ++running;
                            int seen = most.load();
                            // Raises the maximum without a lock. When another thread changed it
                            // first, the exchange reloads the seen value and the loop tests again,
                            // so a smaller count can't overwrite a larger one.
                            while (now > seen && !most.compare_exchange_weak(seen, now)) {
                            }
                            {
                                // A std::set is not made for writes from several threads, so the
                                // insertion needs the lock; the counters around it are atomic and
                                // do without.
                                std::lock_guard<std::mutex> lock(idsLock);
                                ids.insert(std::this_thread::get_id());
                            }
                            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // lets the jobs overlap
                            --running;
                        }});
    EXPECT_TRUE(tools::RunJobs(jobs, 3).empty());
    // Only the upper limit is strict. How far jobs really overlap depends on the scheduler, so
    // asking for exactly three would make the test fail at random.
    EXPECT_GE(most.load(), 1);
    EXPECT_LE(most.load(), 3);
    EXPECT_LE(ids.size(), 3u);

    // One worker: the calling thread runs them all, in list order.
    std::vector<int> order;
    // These jobs append to a plain vector without a lock, which is right only because a single
    // worker runs them one after another.
    std::vector<tools::Job> serial;
    for (int i = 0; i < 5; ++i)
        serial.push_back({"job", [&order, i] { order.push_back(i); }});
    const std::thread::id caller = std::this_thread::get_id();
    serial.push_back({"thread", [caller] { EXPECT_EQ(std::this_thread::get_id(), caller); }});
    EXPECT_TRUE(tools::RunJobs(serial, 1).empty());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // An empty list with several workers must return with no failures rather than wait for work.
    EXPECT_TRUE(tools::RunJobs({}, 4).empty());
}

// The group is itself a job that runs four inner jobs and throws when some fail. The outer runner
// must unpack that into one failure for each inner job, put where the group stands in the list,
// instead of one failure for the group.
TEST(Jobs, FailuresInsideAGroupAreNamedThroughTheGroup)
{
    std::atomic<int> innerRuns{0};
    auto group = [&innerRuns] {
        std::vector<tools::Job> inner;
        for (const char* name : {"a", "b", "c", "d"})
            inner.push_back({name, [&innerRuns, name] {
                                 ++innerRuns;
                                 if (std::string(name) == "b" || std::string(name) == "d")
                                     throw std::runtime_error(std::string("cannot write ") + name);
                             }});
        // The inner call asks for two workers of its own while it already runs on a worker of the
        // outer call, so this also checks that nested runs finish.
        tools::RunJobsOrThrow(inner, 2);
    };
    const std::vector<tools::Job> outer = {
        {"plain", [] {}},
        {"group", group},
        {"odd", [] { throw 42; }},
        {"last", [] { throw std::runtime_error("out of room"); }},
    };
    const std::vector<tools::JobFailure> failures = tools::RunJobs(outer, 4);
    // All four inner jobs ran, so the failure of "b" did not keep "c" and "d" from starting.
    EXPECT_EQ(innerRuns.load(), 4);
    ASSERT_EQ(Names(failures), (std::vector<std::string>{"group / b", "group / d", "odd", "last"}));
    EXPECT_EQ(failures[0].message, "cannot write b");
    EXPECT_EQ(failures[1].message, "cannot write d");
    // The job threw an int, which carries no text of its own, so the test asks only that some
    // message is there.
    EXPECT_FALSE(failures[2].message.empty());
    EXPECT_EQ(failures[3].message, "out of room");
}

TEST(Jobs, RunJobsOrThrowPassesTheWholeListOn)
{
    // No worker count is given here, which also covers the default argument.
    EXPECT_NO_THROW(tools::RunJobsOrThrow({{"fine", [] {}}, {"also fine", [] {}}}));
    try {
        tools::RunJobsOrThrow({{"left", [] { throw std::runtime_error("no disk"); }},
                               {"middle", [] {}},
                               {"right", [] { throw std::runtime_error("no folder"); }}},
                              2);
        // Reached only if the call returned normally; without it a missing exception would let the
        // test pass unnoticed.
        FAIL() << "nothing thrown";
    } catch (const tools::JobsFailed& e) {
        EXPECT_EQ(Names(e.Failures()), (std::vector<std::string>{"left", "right"}));
        // The text must hold every failure as "name: message", since a caller that only catches
        // std::exception sees nothing else.
        const std::string what = e.what();
        EXPECT_NE(what.find("left: no disk"), std::string::npos) << what;
        EXPECT_NE(what.find("right: no folder"), std::string::npos) << what;
    }
}

#ifdef MWT_ART_PROGRAM
// Two packs whose staging folders cannot be made (a file stands in the way):
// every one of their groups' jobs is listed by name, the other packs are
// drawn all the same, and the generator exits with 1.
TEST(ArtGenerator, FailedWritesEndWithTheFailureListAndExitOne)
{
    mwt_test::TempDir dir;
    const std::string stage = dir.Path() + "/stage", game = dir.Path() + "/game";
    // Writing these files also creates the stage folder. A plain file under a pack's name keeps a
    // folder of that name from being made.
    dir.Write("stage/Backdrops", "in the way");
    dir.Write("stage/Particles", "in the way");
    const std::string err = dir.Path() + "/err.txt";
    // The quotes keep paths with spaces whole for the shell. Only the error stream is kept, as the
    // failure list is read from there.
    const std::string command =
        std::string("\"") + MWT_ART_PROGRAM + "\" \"" + stage + "\" \"" + game + "\" >/dev/null 2>\"" + err + "\"";
    const int status = std::system(command.c_str());
    // The exit code below has a meaning only when the process ended by exiting, so this check has
    // to stop the test.
    ASSERT_TRUE(WIFEXITED(status)) << "the generator did not exit by itself (status " << status << ")";
    EXPECT_EQ(WEXITSTATUS(status), 1);

    std::istringstream lines(mwt_test::ReadFile(err));
    std::set<std::string> backdrops, particles;
    int listed = 0, summary = -1;
    // Sorts each line into the summary or a failure. A failure reads "mwt_art: group / job:
    // message", and the nine characters of the prefix are cut off first.
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        ASSERT_EQ(line.rfind("mwt_art: ", 0), 0u);
        const std::string rest = line.substr(9);
        // sscanf returns 1 as soon as the leading number is read, so a line that starts with a
        // number is taken as the summary. The count stays at -1 if no such line comes, and the
        // comparison after the loop then fails.
        if (sscanf(rest.c_str(), "%d failures", &summary) == 1)
            continue;
        ++listed;
        const size_t colon = rest.find(": ");
        ASSERT_NE(colon, std::string::npos);
        const std::string job = rest.substr(0, colon);
        EXPECT_FALSE(rest.substr(colon + 2).empty());
        if (job.rfind("backdrops / ", 0) == 0)
            backdrops.insert(job);
        else if (job.rfind("particles / ", 0) == 0)
            particles.insert(job);
        else
            ADD_FAILURE() << "a group that should have been drawn failed";
    }
    EXPECT_EQ(summary, listed);
    EXPECT_GE(backdrops.size(), 13u); // one job per location at least, each named once
    EXPECT_GE(particles.size(), 2u);
    // The sets drop repeated names while the counter does not, so equality proves that no job was
    // listed twice.
    EXPECT_EQ(int(backdrops.size() + particles.size()), listed);
    // The other packs were drawn.
    for (const char* pack : {"Interface", "Elements", "Fonts", "Characters"})
        EXPECT_FALSE(fs::is_empty(stage + "/" + pack)) << pack;
    EXPECT_TRUE(fs::exists(game + "/Images/Mwt_Icon.png"));
}
#endif

} // namespace
