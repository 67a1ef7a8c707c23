#pragma once

#include "common/controls/ChronicleComboCore.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QAbstractItemDelegate;
class QLabel;
class QLineEdit;
class QPainter;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantu {

class TFichierButton;
class ChronicleItemDelegate;

// A combo box that remembers the entries last used in it, in a settings file.
class TChronicleCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TChronicleCombo(QWidget* parent = nullptr, IControlSettings* settings = nullptr);
    ~TChronicleCombo() override;

    ChronicleComboCore& core() { return m_core; }
    void LoadEntries();
    void LoadEntriesFrom(const QString& iniPath);
    void SaveEntries();
    void AddEntry(const QString& text);

    TFichierButton* boundButton() const { return m_button; }
    void bindButton(TFichierButton* b);

    // The list drawn by its owner: each entry through OnDrawItem when it is connected, else
    // as usual; the highlighted entry then shows its whole text in a hint window over it.
    bool ownerDrawn() const { return m_ownerDrawn; }
    void setOwnerDrawn(bool v);
    // The hint window of the highlighted entry, while one is shown.
    QLabel* entryHint() const { return m_entryHint; }
    // After an entry was drawn (index >= 0, selected or not).
    void DrawItem(int index, const QRect& rect, bool selected);

    void hidePopup() override;

signals:
    // Fired by the bound browse button after it put a chosen path in (sender: the button).
    void OnChoosePath(TFichierButton* sender);
    // The text changed; the entries are trimmed after it.
    void OnChange();
    // Draws one entry of an owner-drawn list (rect in the list's coordinates).
    void OnDrawItem(QPainter* painter, int index, const QRect& rect, bool selected);

private:
    friend class ChronicleItemDelegate; // asks whether the owner draws the entries
    void syncFromCore();
    void showEntryHint(int index, const QRect& onScreen);
    void hideEntryHint();
    ChronicleComboCore m_core;
    QPointer<TFichierButton> m_button;
    bool m_syncing = false;
    bool m_ownerDrawn = false;
    // The combo's own drawing of its entries, while the owner draws them.
    QPointer<QAbstractItemDelegate> m_platformDelegate;
    QPointer<QLabel> m_entryHint;
};

// The folder chooser: a folder tree and a path box.
class TOpenFichier : public QDialog {
    Q_OBJECT

public:
    explicit TOpenFichier(QWidget* parent = nullptr);
    QString ChosenPath;
    bool Accepted = false;
    // Creates, shows modally, and hands back (accepted, chosen path).
    static std::pair<bool, QString> CreateModal(const QString& initialPath,
                                                const QString& dictionaryName);
    void SelectPath(const QString& path);
    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* pathBox() const { return m_path; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(QTreeWidgetItem* item);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& path, const QString& label);
    QTreeWidget* m_tree;
    QLineEdit* m_path;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

// The browse button beside a recent-entries combo.
class TFichierButton : public QPushButton {
    Q_OBJECT

public:
    explicit TFichierButton(QWidget* parent = nullptr);
    TDialogs TypeOpenDialog = dOpenFile;
    QString Filter;
    QString InitialDir;
    QString DictionaryName;
    TChronicleCombo* DirChronicleCombo() const { return m_combo; }
    void setDirChronicleCombo(TChronicleCombo* combo);
    // As wide as its text asks, not the width styles give buttons with words.
    QSize sizeHint() const override;
    // How a file or a folder is asked for: the message service's file dialog and the folder
    // chooser by default. Each hands back (accepted, path).
    std::function<std::pair<bool, QString>(const QString& filter, const QString& initialDir)>
        chooseFile;
    std::function<std::pair<bool, QString>(const QString& initialDir, const QString& dictionary)>
        chooseFolder;
    void Click();

signals:
    // A click, before the dialog opens.
    void OnClick();

private:
    QPointer<TChronicleCombo> m_combo;
};

} // namespace vantu
