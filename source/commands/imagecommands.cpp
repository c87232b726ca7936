#include "commands/imagecommands.h"

#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/units.h"
#include "model/collaborationservices.h"
#include "model/imagecache.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/image.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

// Pixels of a picture per inch at natural size.
constexpr double kImagePixelsPerInch = 150.0;

ScriptRange OneCharacter(const ScriptPosition& at)
{
    return ScriptRange(at, ScriptPosition(at.paragraph, at.offset + 1));
}

}  // namespace

// ---- InsertImageCommand

InsertImageCommand::InsertImageCommand(Screenplay* screenplay, const wxString& name,
                                       const ScriptPosition& position)
    : ScriptCommand(screenplay, _("Insert Image")), m_name(name)
{
    m_position = position;
}

double InsertImageCommand::FitScale() const
{
    const wxImage* image = m_screenplay->layout.GetImage(m_name);
    if (image == nullptr || !image->IsOk())
        return 1.0;
    double width_scale = 1.0;
    if (m_viewer != nullptr) {
        // The view's pixels per inch are those of the layout grid, the unit
        // column widths are measured in.
        const double display_width =
            m_viewer->GetHorizontalPixelsPerInch() * (image->GetWidth() / kImagePixelsPerInch);
        const ScriptStyle style = m_screenplay->ResolveStyle(m_position.paragraph->style);
        const int column = m_screenplay->layout.GetColumnWidth(style);
        if (display_width > column)
            width_scale = column / display_width;
    }
    const int picture_height = ToTenthsOfMillimetre(image->GetHeight() / kImagePixelsPerInch, kUnitInches);
    const int text_height = m_screenplay->page_height - m_screenplay->margin_bottom - m_screenplay->margin_top;
    const double height_scale =
        picture_height > text_height ? static_cast<double>(text_height) / picture_height : 1.0;
    return std::min(width_scale, height_scale);
}

bool InsertImageCommand::DoChange()
{
    m_screenplay->edit.ClearSelection();
    Paragraph* p = m_position.paragraph;
    const int32_t at = m_position.offset;
    ScriptStyle format = m_screenplay->GetCharacterFormatAt(m_position);
    format.set_mask |= kStyleImage;
    TextLeaf run(wxS(" "), format);
    run.image_name = m_name;
    run.scale = static_cast<int32_t>(FitScale() * 1000);

    TextLeaves image;
    image.Add(run);
    p->InsertRunsAt(at, image);
    p->MergeLeaves();

    m_screenplay->edit.SetCaret(ScriptPosition(p, at + 1));
    return true;
}

void InsertImageCommand::AfterDo()
{
    Collaboration().SendInsert(OneCharacter(m_position), false);
    UpdateTouched(ScriptRange(m_position));
}

bool InsertImageCommand::UndoChange()
{
    Paragraph* p = m_position.paragraph;
    const int32_t at = m_position.offset;
    TextLeaf* run = p->GetLeafAt(at);
    run->ChangeFormat([](ScriptStyle& format) { format.set_mask &= ~static_cast<uint32_t>(kStyleImage); });
    run->image_name.clear();
    p->RemoveCharacter(at, true);
    p->MergeLeaves();

    m_screenplay->edit.SetCaret(m_position);
    return true;
}

void InsertImageCommand::AfterUndo()
{
    Collaboration().SendDeleteKeepingFirst(OneCharacter(m_position));
}

// ---- ImageScaleCommand

ImageScaleCommand::ImageScaleCommand(Screenplay* screenplay, const ScriptPosition& position, double scale)
    : ScriptCommand(screenplay, _("Image Size")), m_new_scale(scale)
{
    m_position = position;
}

void ImageScaleCommand::SetScale(int32_t thousandths, bool remember)
{
    TextLeaf* run = m_position.paragraph->GetLeafAt(m_position.offset);
    if (!run->format->IsSet(kStyleImage) || run->text != wxS(" "))
        return;
    if (remember)
        m_old_thousandths = run->scale;
    run->scale = thousandths;
}

void ImageScaleCommand::Refresh()
{
    if (m_viewer != nullptr) {
        m_screenplay->edit.ClearSelection();
        m_screenplay->edit.SetCaret(m_position);
        m_screenplay->changes.Publish(ScriptChange::TextOf(nullptr));
    }
    Collaboration().SendModify(OneCharacter(m_position));
}

bool ImageScaleCommand::DoChange()
{
    // Rounded: 11.2% read as 0.112 comes out a hair below it in binary, and
    // truncation would store 111 for the 112 thousandths the writer chose.
    SetScale(static_cast<int32_t>(std::lround(m_new_scale * 1000)), true);
    Refresh();
    UpdateTouched(ScriptRange(m_position));
    return true;
}

bool ImageScaleCommand::UndoChange()
{
    SetScale(m_old_thousandths, false);
    Refresh();
    return true;
}

// ---- Builders

bool ScriptEditor::DoInsertImage(const wxString& name)
{
    // The name reaches the cache folder: only a plain file name may.
    if (m_script.viewer == nullptr || !IsPlainImageFileName(name))
        return false;
    const ScriptRange selection = m_script.edit.selection;
    ScriptPosition at = m_script.edit.caret;
    if (selection.IsValid() && !selection.IsEmpty())
        at = selection.start;
    if (!at.IsValid())
        return false;
    return m_processor->Submit(new InsertImageCommand(&m_script, name, at));
}

bool ScriptEditor::DoImageScale(const ScriptPosition& position, double scale)
{
    // Thousandths of the scale must fit the run's integer.
    if (!position.IsValid() || !(scale > 0.0 && scale < 1.0e6))
        return false;
    return m_processor->Submit(new ImageScaleCommand(&m_script, position, scale));
}
