#include "printing/outputflag.h"

#include "model/screenplay.h"
#include "view/scriptviewer.h"

OutputFlag::OutputFlag(Screenplay& screenplay)
    : m_view(dynamic_cast<ScriptViewer*>(screenplay.viewer))
{
    if (m_view == nullptr)
        return;
    m_was_set = m_view->IsPrinting();
    m_view->SetPrinting(true);
}

OutputFlag::~OutputFlag()
{
    if (m_view != nullptr)
        m_view->SetPrinting(m_was_set);
}
