/*
 * Keeps the banner's title, subtitles and shown links, and forwards title and link changes to the
 * view. State is stored before the view is tested for null, so it can be read back without one.
 */
#include "vantu/shell/MBanner.h"

namespace vantu::shell {

void TBanner::Show(const QString& Title, const QStringList& SubTitles) {
    m_title = Title;
    m_subTitles = SubTitles;
    if (m_view == nullptr)
        return;
    m_view->setTitle(Title);
    m_view->translate();
    Layout();
}

void TBanner::Layout() {
    if (m_view != nullptr)
        m_view->relayout();
}

const QStringList& BannerLinkNames() {
    static const QStringList names{QStringLiteral("pnDatabase"), QStringLiteral("pnVariable"),
                                   QStringLiteral("pnText")};
    return names;
}

void TBanner::ShowLink(const QString& Link, bool Visible) {
    // Removing first keeps a link shown twice from being listed twice.
    m_shownLinks.removeAll(Link);
    if (Visible)
        m_shownLinks.append(Link);
    if (m_view != nullptr)
        m_view->setLinkVisible(Link, Visible);
}

void TBanner::HideLinks() {
    for (const QString& link : BannerLinkNames())
        ShowLink(link, false);
}

} // namespace vantu::shell
