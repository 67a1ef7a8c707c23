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

} // namespace vantu::shell
