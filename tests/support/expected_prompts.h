#pragma once
// A Prompter for tests: it expects exactly the questions queued, in order, and answers them as
// queued. An unexpected question, or a queued one left unasked, fails the test.
#include "core/prompt.h"

#include <deque>

namespace zop::testing {

class ExpectedPrompts final : public Prompter {
public:
    ~ExpectedPrompts() override;

    // A message whose text contains `text` (and whose title is `title` when given), answered so. An
    // empty `text` fails the test: it would match any message.
    ExpectedPrompts& expect(const QString& text, Answer answer, const QString& title = {});
    // A file, folder, printer or colour dialog, answered with `value` (empty: cancelled); a mail,
    // taken by the mail program when `value` is not empty. last() shows what was asked.
    ExpectedPrompts& expectDialog(Prompt::Kind kind, const QString& value);

    Reply ask(const Prompt& prompt) override;
    bool done() const { return queue_.empty(); }
    const Prompt& last() const { return last_; }

private:
    struct Expected {
        Prompt::Kind kind;
        QString text, title;
        Reply reply;
    };
    std::deque<Expected> queue_;
    Prompt last_;
};

} // namespace zop::testing
