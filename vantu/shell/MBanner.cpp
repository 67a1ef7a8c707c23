#include "vantu/shell/MBanner.h"

namespace vantu::shell {

void TBanner::Show(const QString& Title, const QStringList& SubTitles) {
    m_title = Title;
    m_subTitles = SubTitles;
    if (m_view == nullptr)
        return;
    m_view->SetTitle(Title);
    m_view->Translate();
    Layout();
}

void TBanner::Layout() {
    if (m_view != nullptr)
        m_view->Layout();
}

} // namespace vantu::shell
