#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QListWidget;

// The module panel at the left of the main window: the side bar with one large item per
// module in its group "Modules", and below it the web link and the branding picture.
namespace vantu::shell {

class TSideBar : public QFrame {
public:
    explicit TSideBar(QWidget* Parent = nullptr);

    // Called with the module of the item clicked.
    std::function<void(int Module)> OnItemClick;
    // Called when the web link is clicked.
    std::function<void()> OnLinkClick;

    void select(int Module);
    void setItemEnabled(int Module, bool Enabled);
    bool isItemEnabled(int Module) const;
    int selected() const;
    void setLink(const QString& Address);
    // The bottom panel with the link and picture (hidden unless a module shows it).
    QWidget* bottomPanel() const { return m_bottom; }
    QListWidget* list() const { return m_list; }
    // A picture of the branding for the bottom panel.
    void setPicture(const QPixmap& Picture);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QListWidget* m_list;
    QWidget* m_bottom;
    QLabel* m_link;
    QLabel* m_picture;
};

} // namespace vantu::shell
