#pragma once

#include <QString>
#include <QStringList>

// The banner at the top of the main window: the title of what the window shows, a title
// button, and the three links to the database connections, the variable data and the text
// library placed one after another to its right.
namespace vantu::shell {

// What the banner needs of its widgets.
class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void setTitle(const QString& Title) = 0;
    // Translates the banner's texts again.
    virtual void translate() = 0;
    // Places the title button and the links after their texts changed.
    virtual void relayout() = 0;
    // Shows or hides one of the links "pnDatabase", "pnVariable" and "pnText".
    virtual void setLinkVisible(const QString& Link, bool Visible) = 0;
};

class TBanner {
public:
    explicit TBanner(IBannerView* View) : m_view(View) {}

    void Show(const QString& Title, const QStringList& SubTitles = {});
    void Layout();
    // The links each module shows are its state's to set; a module switch hides them first.
    void ShowLink(const QString& Link, bool Visible);
    void HideLinks();
    bool LinkVisible(const QString& Link) const { return m_shownLinks.contains(Link); }

    const QString& Title() const { return m_title; }
    const QStringList& SubTitles() const { return m_subTitles; }

private:
    IBannerView* m_view;
    QString m_title;
    QStringList m_subTitles;
    QStringList m_shownLinks;
};

// The three links of the banner, in their order.
const QStringList& BannerLinkNames();

} // namespace vantu::shell
