// The range that formatting commands act on: the view's selection when it
// holds text, else the caret.
#pragma once

class Screenplay;
struct ScriptRange;

// The view's selection when both ends lie in the chain and its start lies
// strictly before its end; otherwise the caret as both ends. False (range
// unusable) when either end is not in the chain or the start lies after
// the end.
bool GetCurrentRange(const Screenplay& screenplay, ScriptRange& range);
