#include "model/layoutsettings.h"

#include "model/screenplay.h"

PageLayoutSettings PageLayoutSettings::From(const Screenplay& screenplay)
{
    PageLayoutSettings settings;
    settings.page_width = screenplay.page_width;
    settings.page_height = screenplay.page_height;
    settings.margin_top = screenplay.margin_top;
    settings.margin_left = screenplay.margin_left;
    settings.margin_right = screenplay.margin_right;
    settings.margin_bottom = screenplay.margin_bottom;
    settings.break_on_sentences = screenplay.break_on_sentences;
    settings.lines_per_inch = screenplay.normal_linesperinch;
    settings.element_spacing = screenplay.element_spacing;
    return settings;
}

void PageLayoutSettings::ApplyTo(Screenplay& screenplay) const
{
    screenplay.page_width = page_width;
    screenplay.page_height = page_height;
    screenplay.margin_top = margin_top;
    screenplay.margin_left = margin_left;
    screenplay.margin_right = margin_right;
    screenplay.margin_bottom = margin_bottom;
    screenplay.break_on_sentences = break_on_sentences;
    screenplay.normal_linesperinch = lines_per_inch;
    screenplay.element_spacing = element_spacing;
}

HeaderFooterSettings HeaderFooterSettings::From(const Screenplay& screenplay)
{
    HeaderFooterSettings settings;
    settings.header_text = screenplay.page_header;
    settings.header_alignment = static_cast<int32_t>(screenplay.header_alignment);
    settings.header_first_page = screenplay.header_first_page;
    settings.header_style = screenplay.header_style;
    settings.footer_text = screenplay.page_footer;
    settings.footer_alignment = static_cast<int32_t>(screenplay.footer_alignment);
    settings.footer_first_page = screenplay.footer_first_page;
    settings.footer_style = screenplay.footer_style;
    return settings;
}

void HeaderFooterSettings::ApplyTo(Screenplay& screenplay) const
{
    screenplay.page_header = header_text;
    screenplay.header_alignment = static_cast<uint32_t>(header_alignment);
    screenplay.header_first_page = header_first_page;
    screenplay.header_style = header_style;
    screenplay.header_style.owner = &screenplay;
    screenplay.page_footer = footer_text;
    screenplay.footer_alignment = static_cast<uint32_t>(footer_alignment);
    screenplay.footer_first_page = footer_first_page;
    screenplay.footer_style = footer_style;
    screenplay.footer_style.owner = &screenplay;
}

MoreContinuedSettings MoreContinuedSettings::From(const Screenplay& screenplay)
{
    MoreContinuedSettings settings;
    settings.more_text = screenplay.more_text;
    settings.cont_text = screenplay.cont_text;
    settings.dialogue_continues = screenplay.dialogue_continues;
    settings.dialogue_pagebreaks = screenplay.dialogue_pagebreaks;
    settings.continued_text = screenplay.continued_text;
    settings.scenes_continue = screenplay.scenes_continue;
    settings.number_continued = screenplay.number_continued;
    return settings;
}

void MoreContinuedSettings::ApplyTo(Screenplay& screenplay) const
{
    screenplay.more_text = more_text;
    screenplay.cont_text = cont_text;
    screenplay.dialogue_continues = dialogue_continues;
    screenplay.dialogue_pagebreaks = dialogue_pagebreaks;
    screenplay.continued_text = continued_text;
    screenplay.scenes_continue = scenes_continue;
    screenplay.number_continued = number_continued;
}
