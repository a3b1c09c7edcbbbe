/*
 * Keeps the expected questions in a queue and compares each one asked with the front of it.
 * Mismatches are reported through ADD_FAILURE, which lets the test run on, so the code under test
 * still gets a reply.
 */
#include "support/expected_prompts.h"

#include <gtest/gtest.h>

namespace zop::testing {

ExpectedPrompts::~ExpectedPrompts() {
    for (const Expected& e : queue_)
        ADD_FAILURE() << "expected question not asked: " << e.text.toStdString();
}

ExpectedPrompts& ExpectedPrompts::expect(const QString& text, Answer answer, const QString& title) {
    // Every text contains the empty one: such an expectation would take any message at all.
    if (text.isEmpty())
        ADD_FAILURE() << "a message expected by an empty text (title \"" << title.toStdString() << "\")";
    // Queued even after the failure above, so the questions that follow stay in step.
    queue_.push_back({Prompt::Message, text, title, {answer, {}}});
    return *this;
}

ExpectedPrompts& ExpectedPrompts::expectDialog(Prompt::Kind kind, const QString& value) {
    // Text and title stay empty, so a dialog is matched by its kind alone.
    queue_.push_back({kind, {}, {}, value.isEmpty() ? Reply{} : Reply{Answer::Ok, value}});
    return *this;
}

Reply ExpectedPrompts::ask(const Prompt& prompt) {
    last_ = prompt;
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected question: " << prompt.title.toStdString() << ": "
                      << prompt.text.toStdString();
        return {};
    }
    // Copied, because pop_front destroys the element. A mismatch uses up the expectation too.
    Expected e = queue_.front();
    queue_.pop_front();
    bool matches = e.kind == prompt.kind && prompt.text.contains(e.text) &&
                   (e.title.isEmpty() || e.title == prompt.title);
    if (!matches) {
        ADD_FAILURE() << "expected \"" << e.text.toStdString() << "\", asked \"" << prompt.title.toStdString()
                      << ": " << prompt.text.toStdString() << "\"";
        return {};
    }
    return e.reply;
}

} // namespace zop::testing
