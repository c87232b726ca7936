// The program's own clipboard data from another process: UTF-16 units
// holding an "xmlselection" fragment, read as Paste reads them.
#include "foundation/clipboardformats.h"
#include "foundation/vlxmldataobject.h"
#include "fuzz_support.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"

#include <memory>

ORVANE_FUZZ_TARGET(clipboard_xml)
{
    VLXmlDataObject object(wxString(), ClipboardFormatName(kClippingFormat));
    if (!object.SetData(size, data)) {
        NoteFuzzInputRead(false);
        return 0;
    }
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    Selection selection(screenplay.get());
    selection.SetFromXMLString(object.GetText());
    NoteFuzzInputRead(!selection.paragraphs.empty());
    screenplay->PreparePastedParagraphs(selection.paragraphs);
    int index = 0;
    for (const Paragraph* p : selection.paragraphs)
        CheckParagraphText(*p, index++);
    return 0;
}
