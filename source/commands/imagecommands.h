// Pictures in the text. An image is a run whose text is one blank and whose
// format has the image bit; it names a file of the document's cache folder
// and carries a display scale in thousandths. The commands never create,
// copy or delete image files: the view's Insert Image action has put the
// file into the cache folder before it calls the builder.
#pragma once

#include "commands/scriptcommand.h"

#include <wx/string.h>

#include <cstdint>

class InsertImageCommand : public ScriptCommand {
public:
    InsertImageCommand(Screenplay* screenplay, const wxString& name, const ScriptPosition& position);

protected:
    Bracket DoBracket() override { return {kRelayout}; }
    bool DoChange() override;
    bool UndoChange() override;
    void AfterDo() override;
    void AfterUndo() override;

private:
    // Natural size, or smaller so that the picture fits the paragraph's
    // column and the page's text height; never larger.
    double FitScale() const;

    wxString m_name;
};

class ImageScaleCommand : public ScriptCommand {
public:
    // position: the start of the image run; scale: 1.0 is natural size.
    ImageScaleCommand(Screenplay* screenplay, const ScriptPosition& position, double scale);

protected:
    Bracket DoBracket() override { return {kCheckOnly}; }
    bool DoChange() override;
    bool UndoChange() override;

private:
    // Sets the scale of the image run at the position, if there is one,
    // remembering the scale it had when asked.
    void SetScale(int32_t thousandths, bool remember);
    // Caret to the image, the view laid out again, the session told.
    void Refresh();

    double m_new_scale;
    // The scale before Do exactly as stored, in thousandths: kept as a
    // double it would not always truncate back to the same integer.
    int32_t m_old_thousandths = 1000;
};
