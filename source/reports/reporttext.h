// Small pieces of report text that several generators share and that need
// no window.
#pragma once

#include <wx/string.h>

// Text from the script made safe to stand in a report's HTML as text: "&",
// "<" and ">" as entities, line breaks as "<br/>". An attribute value also
// has its double quotes as entities.
wxString ReportHtml(const wxString& text);
wxString ReportHtmlAttribute(const wxString& text);

// One CSV field as RFC 4180 writes it: between double quotes, each double
// quote inside doubled (line breaks stay inside the quotes). Every report's
// CSV writes its text fields through this, with commas and no blanks
// between fields.
wxString CsvField(const wxString& text);
// The inside of such a field: the text with its double quotes doubled.
wxString CsvEscaped(const wxString& text);

// A character's name as every report compares it: upper case, white space
// of every kind (no-break spaces too) trimmed from both ends.
wxString ReportName(const wxString& name);

// A section's heading: the title bold, underlined and a size larger.
wxString ReportSectionHeading(const wxString& title);

// n out of total as a whole percentage, halves away from zero; 0 when the
// total is 0.
unsigned RoundedPercent(double n, double total);

// The Action/Dialogue Index of the Action and dialogue shares (whole
// percentages): the description of its band, and in shown the index as the
// report shows it (held to 0.1 to 9.0; no dialogue share counts as 9.0).
wxString DescribeActionDialogueIndex(double pa, double pd, double& shown);
