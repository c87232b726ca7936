// The script view's typing timer: a one-shot timer, started again after
// each key, that closes the screenplay's typing run when it runs out, so
// that one undo step takes back what was typed in one stretch, and redraws
// the view.
#pragma once

#include <wx/timer.h>

class ScriptEditor;

class TypingTimer : public wxTimer {
public:
    static constexpr int kTimeoutMs = 5000;
    // In a shared session a pause this long sends what was typed.
    static constexpr int kSharedTimeoutMs = 1000;

    explicit TypingTimer(ScriptEditor* editor) : m_editor(editor) {}

    // Starts the timer again from now.
    void Restart();
    // Closes the run, leaving the autocomplete list and the pending typing
    // style as they are.
    void Notify() override;

private:
    ScriptEditor* m_editor;  // not owned
};
