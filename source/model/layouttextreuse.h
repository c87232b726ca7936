// Layout that changes no text (pages laid out one after another, with no
// edit between them) gathers the text of a paragraph that runs over many
// pages once, not once a page, while a LayoutTextReuse stands. Scopes nest;
// the GUI thread lays out, so one record serves every screenplay.
#pragma once

class LayoutTextReuse {
public:
    LayoutTextReuse();
    ~LayoutTextReuse();
    LayoutTextReuse(const LayoutTextReuse&) = delete;
    LayoutTextReuse& operator=(const LayoutTextReuse&) = delete;
};
