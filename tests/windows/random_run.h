#pragma once
// A random run over a document window: what it did, counted as it happens, and the steps every
// run takes the same way.
#include "ui/form.h"

namespace zop::testing {

struct RandomRun {
    int saved = 0, undone = 0, deleted = 0;

    template <class W> void save(W& w) {
        w.run(ui::Op::Save);
        ++saved;
    }
    // The document `back` before the one shown, in the edit state.
    template <class W> static void editEarlier(W& w, int back) {
        for (; back > 0; --back)
            w.run(ui::Op::Previous);
        w.run(ui::Op::Uredi);
    }
    // The edit given up when `undo`, else saved.
    template <class W> void end(W& w, bool undo) {
        if (!undo) return save(w);
        w.run(ui::Op::Undo);
        ++undone;
    }
    // The document shown deleted, when the window lets it.
    template <class W> void deleteShown(W& w) {
        const auto before = w.header().count();
        w.run(ui::Op::Delete);
        deleted += w.header().count() < before;
    }
};

} // namespace zop::testing
