#pragma once
// An upgrade is a list of independent steps: each tests before it acts, so that a second run changes
// nothing, and a step that fails is caught on its own, reported, and the next step runs.
#include <QString>
#include <functional>
#include <vector>

namespace zop::books::schema {

struct Failure {
    QString step;    // what was being done, e.g. "part: primarni ključ"
    QString message; // why it failed
};

struct UpgradeResult {
    std::vector<Failure> failures;
    bool ok() const { return failures.empty(); }
};

// The upgrade's own messages to the person (the key scan's findings); the window shows them.
using Say = std::function<void(const QString& message)>;

class Steps {
public:
    // Runs `step`; a failure of any kind is recorded under `name` and the run goes on.
    void run(const QString& name, const std::function<void()>& step);
    void fail(const QString& name, const QString& message) { result_.failures.push_back({name, message}); }
    const UpgradeResult& result() const { return result_; }

private:
    UpgradeResult result_;
};

} // namespace zop::books::schema
