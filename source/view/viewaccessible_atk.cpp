#include "view/viewaccessible_atk.h"

#include "view/viewaccessible.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <map>
#include <string>
#include <utility>

// GTK makes each widget's ATK object itself, of a class chosen for the
// widget's class, and wxWidgets offers no way to give one window an object
// of its own. So the object GTK made for the window's focus widget is
// turned into an instance of a subclass of its own class, registered here
// with the same instance and class sizes: it keeps every field and answer
// of the toolkit's object and adds the window's states and the text or
// selection interface. The subclass answers from the PlatformAccessible
// stored on the object, and falls back to its parent class once that is
// gone.

namespace {

using Role = WindowAccessible::Role;

GQuark PlatformQuark()
{
    static const GQuark quark = g_quark_from_static_string("orvane-platform-accessible");
    return quark;
}

PlatformAccessible* PlatformOf(gpointer object)
{
    return object != nullptr
               ? static_cast<PlatformAccessible*>(g_object_get_qdata(G_OBJECT(object), PlatformQuark()))
               : nullptr;
}

ScriptViewerAccessible* TextOwner(gpointer object)
{
    PlatformAccessible* platform = PlatformOf(object);
    if (platform == nullptr || platform->GetOwner()->GetRole() != Role::Text)
        return nullptr;
    return static_cast<ScriptViewerAccessible*>(platform->GetOwner());
}

NavigatorControlAccessible* ListOwner(gpointer object)
{
    PlatformAccessible* platform = PlatformOf(object);
    if (platform == nullptr || platform->GetOwner()->GetRole() != Role::List)
        return nullptr;
    return static_cast<NavigatorControlAccessible*>(platform->GetOwner());
}

// The class our subclass of the object's class derives from.
AtkObjectClass* ParentClass(AtkObject* object)
{
    return ATK_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(object)));
}

gchar* Duplicate(const wxString& text)
{
    return g_strdup(text.utf8_str());
}

// ---- Both windows: the same four states whatever the focus.

AtkStateSet* WindowRefStateSet(AtkObject* object)
{
    AtkStateSet* states = ParentClass(object)->ref_state_set(object);
    if (PlatformOf(object) != nullptr) {
        const AtkStateType own[] = {ATK_STATE_FOCUSABLE, ATK_STATE_FOCUSED, ATK_STATE_SELECTABLE,
                                    ATK_STATE_SELECTED};
        atk_state_set_add_states(states, const_cast<AtkStateType*>(own), G_N_ELEMENTS(own));
    }
    return states;
}

// ---- The script view's text

ScriptViewerAccessible::TextUnit UnitOf(AtkTextGranularity granularity)
{
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
        return ScriptViewerAccessible::TextUnit::Character;
    case ATK_TEXT_GRANULARITY_WORD:
        return ScriptViewerAccessible::TextUnit::Word;
    default:
        return ScriptViewerAccessible::TextUnit::Paragraph;
    }
}

gchar* TextGetText(AtkText* text, gint start, gint end)
{
    ScriptViewerAccessible* owner = TextOwner(text);
    return Duplicate(owner != nullptr ? owner->GetText(start, end) : wxString());
}

gchar* TextStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    *start = *end = 0;
    ScriptViewerAccessible* owner = TextOwner(text);
    if (owner == nullptr)
        return Duplicate(wxString());
    owner->GetUnitAt(offset, UnitOf(granularity), start, end);
    return Duplicate(owner->GetText(*start, *end));
}

gchar* TextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    AtkTextGranularity granularity = ATK_TEXT_GRANULARITY_PARAGRAPH;
    if (boundary == ATK_TEXT_BOUNDARY_CHAR)
        granularity = ATK_TEXT_GRANULARITY_CHAR;
    else if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END)
        granularity = ATK_TEXT_GRANULARITY_WORD;
    return TextStringAtOffset(text, offset, granularity, start, end);
}

gunichar TextCharacterAt(AtkText* text, gint offset)
{
    ScriptViewerAccessible* owner = TextOwner(text);
    const wxString character = owner != nullptr ? owner->GetText(offset, offset + 1) : wxString();
    return character.empty() ? 0 : static_cast<gunichar>(character[0].GetValue());
}

gint TextCaretOffset(AtkText* text)
{
    ScriptViewerAccessible* owner = TextOwner(text);
    return owner != nullptr ? owner->GetCaretOffset() : -1;
}

gint TextCharacterCount(AtkText* text)
{
    ScriptViewerAccessible* owner = TextOwner(text);
    return owner != nullptr ? owner->GetCharacterCount() : 0;
}

gint TextSelectionCount(AtkText* text)
{
    ScriptViewerAccessible* owner = TextOwner(text);
    int start = 0;
    int end = 0;
    return owner != nullptr && owner->GetSelectionOffsets(&start, &end) ? 1 : 0;
}

gchar* TextSelection(AtkText* text, gint number, gint* start, gint* end)
{
    *start = *end = 0;
    ScriptViewerAccessible* owner = TextOwner(text);
    if (owner == nullptr || number != 0 || !owner->GetSelectionOffsets(start, end)) {
        *start = *end = 0;
        return nullptr;
    }
    return Duplicate(owner->GetText(*start, *end));
}

void TextInterfaceInit(gpointer iface, gpointer /*data*/)
{
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = TextGetText;
    text->get_text_at_offset = TextAtOffset;
    text->get_string_at_offset = TextStringAtOffset;
    text->get_character_at_offset = TextCharacterAt;
    text->get_caret_offset = TextCaretOffset;
    text->get_character_count = TextCharacterCount;
    text->get_n_selections = TextSelectionCount;
    text->get_selection = TextSelection;
}

void TextClassInit(gpointer klass, gpointer /*data*/)
{
    ATK_OBJECT_CLASS(klass)->ref_state_set = WindowRefStateSet;
}

// ---- The navigator's rows

// A row of the navigator's list: a simple element with the row's text as
// its name, a child of the list's object.
struct NavigatorRowObject {
    AtkObject parent_instance;
    int row;
};

struct NavigatorRowObjectClass {
    AtkObjectClass parent_class;
};

gint RowIndexInParent(AtkObject* object)
{
    return reinterpret_cast<NavigatorRowObject*>(object)->row;
}

const gchar* RowName(AtkObject* object)
{
    NavigatorControlAccessible* owner = ListOwner(object->accessible_parent);
    const wxString name = owner != nullptr ? owner->GetRowText(RowIndexInParent(object)) : wxString();
    g_free(object->name);
    object->name = Duplicate(name);
    return object->name;
}

AtkStateSet* RowRefStateSet(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    NavigatorControlAccessible* owner = ListOwner(object->accessible_parent);
    const int row = RowIndexInParent(object);
    if (owner == nullptr || row >= owner->GetChildCount()) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const AtkStateType always[] = {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE,
                                   ATK_STATE_SHOWING, ATK_STATE_SELECTABLE};
    atk_state_set_add_states(states, const_cast<AtkStateType*>(always), G_N_ELEMENTS(always));
    if (owner->IsRowSelected(row))
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
    if (owner->GetCurrentRow() == row)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

void RowClassInit(gpointer klass, gpointer /*data*/)
{
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->get_name = RowName;
    object_class->get_index_in_parent = RowIndexInParent;
    object_class->ref_state_set = RowRefStateSet;
}

GType NavigatorRowType()
{
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "OrvaneNavigatorRow", sizeof(NavigatorRowObjectClass), RowClassInit,
        sizeof(NavigatorRowObject), nullptr, GTypeFlags(0));
    return type;
}

// ---- The navigator's list

gint ListChildCount(AtkObject* object)
{
    NavigatorControlAccessible* owner = ListOwner(object);
    return owner != nullptr ? owner->GetChildCount() : ParentClass(object)->get_n_children(object);
}

AtkObject* ListRefChild(AtkObject* object, gint index)
{
    PlatformAccessible* platform = PlatformOf(object);
    if (ListOwner(object) == nullptr)
        return ParentClass(object)->ref_child(object, index);
    if (index < 0 || index >= ListOwner(object)->GetChildCount())
        return nullptr;
    return ATK_OBJECT(g_object_ref(platform->GetRowObject(index)));
}

void ListClassInit(gpointer klass, gpointer /*data*/)
{
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->ref_state_set = WindowRefStateSet;
    object_class->get_n_children = ListChildCount;
    object_class->ref_child = ListRefChild;
}

// The rows are chosen with the list's own keys and mouse; a screen reader
// reads the selection.
gboolean SelectionRefuse(AtkSelection* /*selection*/, gint /*index*/)
{
    return FALSE;
}

gboolean SelectionRefuseAll(AtkSelection* /*selection*/)
{
    return FALSE;
}

AtkObject* SelectionRef(AtkSelection* selection, gint index)
{
    NavigatorControlAccessible* owner = ListOwner(selection);
    if (owner == nullptr)
        return nullptr;
    const std::vector<int> rows = owner->GetSelectedRows();
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    return ATK_OBJECT(g_object_ref(PlatformOf(selection)->GetRowObject(rows[static_cast<size_t>(index)])));
}

gint SelectionCount(AtkSelection* selection)
{
    NavigatorControlAccessible* owner = ListOwner(selection);
    return owner != nullptr ? static_cast<gint>(owner->GetSelectedRows().size()) : 0;
}

gboolean SelectionIsSelected(AtkSelection* selection, gint index)
{
    NavigatorControlAccessible* owner = ListOwner(selection);
    return owner != nullptr && owner->IsRowSelected(index);
}

void SelectionInterfaceInit(gpointer iface, gpointer /*data*/)
{
    auto* selection = static_cast<AtkSelectionIface*>(iface);
    selection->add_selection = SelectionRefuse;
    selection->remove_selection = SelectionRefuse;
    selection->clear_selection = SelectionRefuseAll;
    selection->select_all_selection = SelectionRefuseAll;
    selection->ref_selection = SelectionRef;
    selection->get_selection_count = SelectionCount;
    selection->is_child_selected = SelectionIsSelected;
}

// ---- Making the subclass

// The subclass of parent for a role, registered once; 0 when parent cannot
// take one (it has the interface already, or forbids subclasses).
GType SubclassFor(GType parent, Role role)
{
    static std::map<std::pair<GType, Role>, GType> made;
    const auto key = std::make_pair(parent, role);
    const auto found = made.find(key);
    if (found != made.end())
        return found->second;
    const GType interface = role == Role::Text ? ATK_TYPE_TEXT : ATK_TYPE_SELECTION;
    GTypeQuery query;
    g_type_query(parent, &query);
    GType type = 0;
    if (query.type != 0 && !g_type_is_a(parent, interface) && !G_TYPE_IS_FINAL(parent)) {
        GTypeInfo info = {};
        info.class_size = static_cast<guint16>(query.class_size);
        info.class_init = role == Role::Text ? TextClassInit : ListClassInit;
        info.instance_size = static_cast<guint16>(query.instance_size);
        const std::string name =
            std::string(role == Role::Text ? "OrvaneScriptText_" : "OrvaneNavigatorList_") + g_type_name(parent);
        type = g_type_register_static(parent, name.c_str(), &info, GTypeFlags(0));
        const GInterfaceInfo interface_info = {
            role == Role::Text ? TextInterfaceInit : SelectionInterfaceInit, nullptr, nullptr};
        if (type != 0)
            g_type_add_interface_static(type, interface, &interface_info);
    }
    made.emplace(key, type);
    return type;
}

// The widget that takes the window's focus: the drawing area inside a
// scrolled window, else the window's own widget.
GtkWidget* FocusWidget(wxWindow* window)
{
    return window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget;
}

}  // namespace

std::unique_ptr<PlatformAccessible> PlatformAccessible::Attach(WindowAccessible* owner)
{
    wxWindow* window = owner->GetWindow();
    GtkWidget* widget = FocusWidget(window);
    if (widget == nullptr)
        return nullptr;
    AtkObject* object = gtk_widget_get_accessible(widget);
    if (object == nullptr || PlatformOf(object) != nullptr)
        return nullptr;
    const gchar* name = Duplicate(owner->GetAccessibleName());
    if (window->m_widget != widget) {
        if (AtkObject* outer = gtk_widget_get_accessible(window->m_widget))
            atk_object_set_name(outer, name);
    }
    atk_object_set_name(object, name);
    g_free(const_cast<gchar*>(name));
    atk_object_set_role(object, owner->GetRole() == Role::List ? ATK_ROLE_LIST : ATK_ROLE_TEXT);
    const GType subclass = SubclassFor(G_TYPE_FROM_INSTANCE(object), owner->GetRole());
    if (subclass != 0 && G_TYPE_FROM_INSTANCE(object) != subclass) {
        GTypeInstance* instance = reinterpret_cast<GTypeInstance*>(object);
        GTypeClass* previous = instance->g_class;
        instance->g_class = static_cast<GTypeClass*>(g_type_class_ref(subclass));
        g_type_class_unref(previous);
    }
    return std::unique_ptr<PlatformAccessible>(new PlatformAccessible(object, owner));
}

PlatformAccessible::PlatformAccessible(AtkObject* object, WindowAccessible* owner)
    : m_object(ATK_OBJECT(g_object_ref(object))), m_owner(owner)
{
    g_object_set_qdata(G_OBJECT(m_object), PlatformQuark(), this);
}

PlatformAccessible::~PlatformAccessible()
{
    g_object_set_qdata(G_OBJECT(m_object), PlatformQuark(), nullptr);
    for (AtkObject* row : m_rows) {
        if (row != nullptr)
            g_object_unref(row);
    }
    g_object_unref(m_object);
}

void PlatformAccessible::SetDescription(const wxString& value)
{
    atk_object_set_description(m_object, value.utf8_str());
}

wxString PlatformAccessible::GetDescription() const
{
    const gchar* description = atk_object_get_description(m_object);
    return description != nullptr ? wxString::FromUTF8(description) : wxString();
}

void PlatformAccessible::CaretMoved(int offset)
{
    g_signal_emit_by_name(m_object, "text-caret-moved", offset);
}

void PlatformAccessible::TextSelectionChanged()
{
    g_signal_emit_by_name(m_object, "text-selection-changed");
}

void PlatformAccessible::CurrentRowChanged(int row)
{
    if (!ATK_IS_SELECTION(m_object))
        return;
    g_signal_emit_by_name(m_object, "selection-changed");
    if (row >= 0)
        g_signal_emit_by_name(m_object, "active-descendant-changed", GetRowObject(row));
}

AtkObject* PlatformAccessible::GetRowObject(int row)
{
    if (row < 0)
        return nullptr;
    if (static_cast<size_t>(row) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(row) + 1, nullptr);
    AtkObject*& object = m_rows[static_cast<size_t>(row)];
    if (object == nullptr) {
        object = ATK_OBJECT(g_object_new(NavigatorRowType(), nullptr));
        reinterpret_cast<NavigatorRowObject*>(object)->row = row;
        atk_object_set_role(object, ATK_ROLE_LIST_ITEM);
        atk_object_set_parent(object, m_object);
    }
    return object;
}
