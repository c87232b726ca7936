// Sets the script view's output flag for the life of the object: while a
// printout or PDF is made from its screenplay the view neither paints nor
// takes keys and mouse presses, and the layout makes CONTINUED as on paper.
// Nested guards keep the flag until the outermost one ends.
#pragma once

class Screenplay;
class ScriptViewer;

class OutputFlag {
public:
    explicit OutputFlag(Screenplay& screenplay);
    ~OutputFlag();
    OutputFlag(const OutputFlag&) = delete;
    OutputFlag& operator=(const OutputFlag&) = delete;

private:
    ScriptViewer* m_view = nullptr;
    bool m_was_set = false;
};
