#include "foundation/themeicons.h"

#include <cstring>

namespace {

struct ThemeIcon {
    const char* file;
    const char* theme;
};

// Only pictures whose meaning a standard icon carries; the others go
// without a picture rather than with a misleading one.
const ThemeIcon kThemeIcons[] = {
    {"page.png", "document-new"},
    {"template.png", "document-new"},
    {"folder_open.png", "document-open"},
    {"disk.png", "document-save"},
    {"disk_multiple.png", "document-save-as"},
    {"printer.png", "document-print"},
    {"print_preview.png", "document-print-preview"},
    {"page_gear.png", "document-properties"},
    {"arrow_undo.png", "edit-undo"},
    {"arrow_redo.png", "edit-redo"},
    {"cut.png", "edit-cut"},
    {"page_copy.png", "edit-copy"},
    {"page_paste.png", "edit-paste"},
    {"find.png", "edit-find"},
    {"find_replace.png", "edit-find-replace"},
    {"goto.png", "go-jump"},
    {"home.png", "go-home"},
    {"help.png", "help-browser"},
    {"zoom_in.png", "zoom-in"},
    {"zoom_out.png", "zoom-out"},
    {"zoom_fit.png", "zoom-fit-best"},
    {"fullscreen.png", "view-fullscreen"},
    {"text_bold.png", "format-text-bold"},
    {"text_italic.png", "format-text-italic"},
    {"text_underline.png", "format-text-underline"},
    {"text_strikethrough.png", "format-text-strikethrough"},
    {"text_align_left.png", "format-justify-left"},
    {"text_align_center.png", "format-justify-center"},
    {"text_align_right.png", "format-justify-right"},
    {"text_align_justify.png", "format-justify-fill"},
    {"font.png", "preferences-desktop-font"},
    {"spellcheck.png", "tools-check-spelling"},
    {"image_add.png", "insert-image"},
    {"link.png", "insert-link"},
    {"bookmark.png", "bookmark-new"},
    {"lock.png", "changes-prevent"},
    {"group_add.png", "contact-new"},
};

}  // namespace

wxString ThemeIconName(const wxString& file)
{
    for (const ThemeIcon& icon : kThemeIcons) {
        if (file == icon.file)
            return icon.theme;
    }
    return wxString();
}
