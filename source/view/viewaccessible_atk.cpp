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

bool HasParts(Role role)
{
    return role == Role::List || role == Role::ToolBar;
}

// The owner of a window whose parts are children of its object.
WindowAccessible* PartsOwner(gpointer object)
{
    PlatformAccessible* platform = PlatformOf(object);
    return platform != nullptr && HasParts(platform->GetOwner()->GetRole()) ? platform->GetOwner() : nullptr;
}

AtkRole AtkRoleOf(Role role)
{
    switch (role) {
    case Role::Text:
        return ATK_ROLE_TEXT;
    case Role::List:
        return ATK_ROLE_LIST;
    case Role::ToolBar:
        return ATK_ROLE_TOOL_BAR;
    case Role::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case Role::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    }
    return ATK_ROLE_UNKNOWN;
}

// A rectangle of the screen in the coordinates asked for: the screen's,
// or those of the top-level window of the widget.
void PlaceInCoordinates(const wxRect& screen, GtkWidget* widget, AtkCoordType coords, gint* x, gint* y, gint* width,
                        gint* height)
{
    *x = screen.x;
    *y = screen.y;
    *width = screen.width;
    *height = screen.height;
    if (coords == ATK_XY_SCREEN || widget == nullptr)
        return;
    GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(widget));
    if (window == nullptr)
        return;
    gint origin_x = 0;
    gint origin_y = 0;
    gdk_window_get_origin(window, &origin_x, &origin_y);
    *x -= origin_x;
    *y -= origin_y;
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

// ---- Every window: focused only while it has the keyboard focus, so that
// a screen reader follows the one window the keys go to. The script view
// and the list are also focusable, selectable and selected; a toggle
// button is checked while latched.

AtkStateSet* WindowRefStateSet(AtkObject* object)
{
    AtkStateSet* states = ParentClass(object)->ref_state_set(object);
    PlatformAccessible* platform = PlatformOf(object);
    if (platform == nullptr)
        return states;
    const WindowAccessible& owner = *platform->GetOwner();
    if (owner.GetRole() == Role::Text || owner.GetRole() == Role::List) {
        const AtkStateType own[] = {ATK_STATE_FOCUSABLE, ATK_STATE_SELECTABLE, ATK_STATE_SELECTED};
        atk_state_set_add_states(states, const_cast<AtkStateType*>(own), G_N_ELEMENTS(own));
    }
    if (owner.HasFocus())
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    else
        atk_state_set_remove_state(states, ATK_STATE_FOCUSED);
    if (owner.GetRole() == Role::ToggleButton) {
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
        if (owner.IsChecked()) {
            atk_state_set_add_state(states, ATK_STATE_CHECKED);
            atk_state_set_add_state(states, ATK_STATE_PRESSED);
        }
    }
    return states;
}

// The name asked for now: a window's name may change after its object was
// made (a button's tooltip comes later).
const gchar* WindowName(AtkObject* object)
{
    PlatformAccessible* platform = PlatformOf(object);
    if (platform == nullptr)
        return ParentClass(object)->get_name(object);
    g_free(object->name);
    object->name = Duplicate(platform->GetOwner()->GetAccessibleName());
    return object->name;
}

void WindowClassInit(gpointer klass, gpointer /*data*/)
{
    ATK_OBJECT_CLASS(klass)->ref_state_set = WindowRefStateSet;
    ATK_OBJECT_CLASS(klass)->get_name = WindowName;
}

// ---- The script view's text

ScriptViewerAccessible::TextUnit UnitOf(AtkTextGranularity granularity)
{
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
        return ScriptViewerAccessible::TextUnit::Character;
    case ATK_TEXT_GRANULARITY_WORD:
        return ScriptViewerAccessible::TextUnit::Word;
    case ATK_TEXT_GRANULARITY_LINE:
        return ScriptViewerAccessible::TextUnit::Line;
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
    else if (boundary == ATK_TEXT_BOUNDARY_LINE_START || boundary == ATK_TEXT_BOUNDARY_LINE_END)
        granularity = ATK_TEXT_GRANULARITY_LINE;
    return TextStringAtOffset(text, offset, granularity, start, end);
}

AtkAttributeSet* TextRunAttributes(AtkText* text, gint offset, gint* start, gint* end)
{
    ScriptViewerAccessible* owner = TextOwner(text);
    if (owner == nullptr) {
        *start = *end = offset;
        return nullptr;
    }
    AtkAttributeSet* set = nullptr;
    for (const auto& [name, value] : owner->GetRunAttributes(offset, start, end)) {
        auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
        attribute->name = Duplicate(name);
        attribute->value = Duplicate(value);
        set = g_slist_prepend(set, attribute);
    }
    return g_slist_reverse(set);
}

void TextCharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                          AtkCoordType coords)
{
    *x = *y = *width = *height = -1;
    ScriptViewerAccessible* owner = TextOwner(text);
    wxRect screen;
    if (owner == nullptr || !owner->GetCharacterExtents(offset, &screen))
        return;
    PlaceInCoordinates(screen, gtk_accessible_get_widget(GTK_ACCESSIBLE(text)), coords, x, y, width, height);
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
    text->get_run_attributes = TextRunAttributes;
    text->get_character_extents = TextCharacterExtents;
}

// ---- The parts of a window: the navigator's rows, the toolbar's tools

// A part of a window: a simple element, a child of the window's object,
// that answers from the window's part of its index.
struct PartObject {
    AtkObject parent_instance;
    int index;
};

struct PartObjectClass {
    AtkObjectClass parent_class;
};

gint PartIndexInParent(AtkObject* object)
{
    return reinterpret_cast<PartObject*>(object)->index;
}

// The part now; false once the window or the part is gone.
bool CurrentPart(AtkObject* object, WindowAccessible::Part* part)
{
    WindowAccessible* owner = PartsOwner(object->accessible_parent);
    return owner != nullptr && owner->GetPart(PartIndexInParent(object), part);
}

const gchar* PartName(AtkObject* object)
{
    WindowAccessible::Part part;
    const wxString name = CurrentPart(object, &part) ? part.name : wxString();
    g_free(object->name);
    object->name = Duplicate(name);
    return object->name;
}

const gchar* PartDescription(AtkObject* object)
{
    WindowAccessible::Part part;
    const wxString description = CurrentPart(object, &part) ? part.description : wxString();
    g_free(object->description);
    object->description = Duplicate(description);
    return object->description;
}

AtkRole PartRole(AtkObject* object)
{
    WindowAccessible::Part part;
    if (!CurrentPart(object, &part))
        return ATK_ROLE_LIST_ITEM;
    switch (part.kind) {
    case WindowAccessible::Part::Kind::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case WindowAccessible::Part::Kind::ToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case WindowAccessible::Part::Kind::Separator:
        return ATK_ROLE_SEPARATOR;
    case WindowAccessible::Part::Kind::Item:
        break;
    }
    return ATK_ROLE_LIST_ITEM;
}

AtkStateSet* PartRefStateSet(AtkObject* object)
{
    AtkStateSet* states = atk_state_set_new();
    WindowAccessible::Part part;
    if (!CurrentPart(object, &part)) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    if (!part.rect.IsEmpty()) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    if (part.enabled) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    if (part.kind == WindowAccessible::Part::Kind::Item)
        atk_state_set_add_state(states, ATK_STATE_SELECTABLE);
    if (part.kind == WindowAccessible::Part::Kind::ToggleButton)
        atk_state_set_add_state(states, ATK_STATE_CHECKABLE);
    if (part.checked) {
        atk_state_set_add_state(states, ATK_STATE_CHECKED);
        atk_state_set_add_state(states, ATK_STATE_PRESSED);
    }
    if (part.selected)
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
    if (part.focused)
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

void PartExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = 0;
    AtkObject* object = ATK_OBJECT(component);
    WindowAccessible* owner = PartsOwner(object->accessible_parent);
    WindowAccessible::Part part;
    if (owner == nullptr || !owner->GetPart(PartIndexInParent(object), &part) || part.rect.IsEmpty())
        return;
    PlaceInCoordinates(owner->ClientToScreen(part.rect), owner->GetWindow()->m_widget, coords, x, y, width,
                       height);
}

void PartComponentInit(gpointer iface, gpointer /*data*/)
{
    static_cast<AtkComponentIface*>(iface)->get_extents = PartExtents;
}

void PartClassInit(gpointer klass, gpointer /*data*/)
{
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->get_name = PartName;
    object_class->get_description = PartDescription;
    object_class->get_role = PartRole;
    object_class->get_index_in_parent = PartIndexInParent;
    object_class->ref_state_set = PartRefStateSet;
}

GType PartType()
{
    static const GType type = [] {
        const GType made = g_type_register_static_simple(ATK_TYPE_OBJECT, "OrvaneWindowPart",
                                                         sizeof(PartObjectClass), PartClassInit,
                                                         sizeof(PartObject), nullptr, GTypeFlags(0));
        const GInterfaceInfo component = {PartComponentInit, nullptr, nullptr};
        g_type_add_interface_static(made, ATK_TYPE_COMPONENT, &component);
        return made;
    }();
    return type;
}

// ---- The navigator's list

gint ListChildCount(AtkObject* object)
{
    WindowAccessible* owner = PartsOwner(object);
    return owner != nullptr ? owner->GetPartCount() : ParentClass(object)->get_n_children(object);
}

AtkObject* ListRefChild(AtkObject* object, gint index)
{
    WindowAccessible* owner = PartsOwner(object);
    if (owner == nullptr)
        return ParentClass(object)->ref_child(object, index);
    if (index < 0 || index >= owner->GetPartCount())
        return nullptr;
    return ATK_OBJECT(g_object_ref(PlatformOf(object)->GetRowObject(index)));
}

void ListClassInit(gpointer klass, gpointer /*data*/)
{
    AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
    object_class->ref_state_set = WindowRefStateSet;
    object_class->get_name = WindowName;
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
    GType interface = 0;
    GInterfaceInitFunc interface_init = nullptr;
    if (role == Role::Text) {
        interface = ATK_TYPE_TEXT;
        interface_init = TextInterfaceInit;
    } else if (role == Role::List) {
        interface = ATK_TYPE_SELECTION;
        interface_init = SelectionInterfaceInit;
    }
    GTypeQuery query;
    g_type_query(parent, &query);
    GType type = 0;
    if (query.type != 0 && (interface == 0 || !g_type_is_a(parent, interface)) && !G_TYPE_IS_FINAL(parent)) {
        GTypeInfo info = {};
        info.class_size = static_cast<guint16>(query.class_size);
        info.class_init = HasParts(role) ? ListClassInit : WindowClassInit;
        info.instance_size = static_cast<guint16>(query.instance_size);
        const std::string name =
            "OrvaneAccessible" + std::to_string(static_cast<int>(role)) + "_" + g_type_name(parent);
        type = g_type_register_static(parent, name.c_str(), &info, GTypeFlags(0));
        const GInterfaceInfo interface_info = {interface_init, nullptr, nullptr};
        if (type != 0 && interface != 0)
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
    atk_object_set_role(object, AtkRoleOf(owner->GetRole()));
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

void PlatformAccessible::CheckedChanged(bool checked)
{
    atk_object_notify_state_change(m_object, ATK_STATE_CHECKED, checked);
}

void PlatformAccessible::CurrentRowChanged(int row)
{
    if (!ATK_IS_SELECTION(m_object))
        return;
    g_signal_emit_by_name(m_object, "selection-changed");
    if (row >= 0)
        g_signal_emit_by_name(m_object, "active-descendant-changed", GetRowObject(row));
}

void PlatformAccessible::PartAdded(int index)
{
    g_signal_emit_by_name(m_object, "children-changed::add", index, GetRowObject(index));
}

void PlatformAccessible::PartRemoved(int index)
{
    g_signal_emit_by_name(m_object, "children-changed::remove", index, GetRowObject(index));
}

void PlatformAccessible::PartRenamed(int index)
{
    AtkObject* part = GetRowObject(index);
    g_object_notify(G_OBJECT(part), "accessible-name");
    g_object_notify(G_OBJECT(part), "accessible-role");
}

void PlatformAccessible::PartEnabledChanged(int index, bool enabled)
{
    AtkObject* part = GetRowObject(index);
    atk_object_notify_state_change(part, ATK_STATE_ENABLED, enabled);
    atk_object_notify_state_change(part, ATK_STATE_SENSITIVE, enabled);
}

void PlatformAccessible::PartCheckedChanged(int index, bool checked)
{
    AtkObject* part = GetRowObject(index);
    atk_object_notify_state_change(part, ATK_STATE_CHECKED, checked);
    atk_object_notify_state_change(part, ATK_STATE_PRESSED, checked);
}

AtkObject* PlatformAccessible::GetRowObject(int row)
{
    if (row < 0)
        return nullptr;
    if (static_cast<size_t>(row) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(row) + 1, nullptr);
    AtkObject*& object = m_rows[static_cast<size_t>(row)];
    if (object == nullptr) {
        object = ATK_OBJECT(g_object_new(PartType(), nullptr));
        reinterpret_cast<PartObject*>(object)->index = row;
        atk_object_set_parent(object, m_object);
    }
    return object;
}
