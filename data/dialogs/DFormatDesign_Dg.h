#pragma once

#include "data/dialogs/DFormatDesignCore.h"

#include <QDialog>
#include <QList>
#include <QPoint>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;

// "Date design" and "Time design": lists of parts inserted by double-click or the key "i", a
// separator and a space, the preview of the parts at the current moment, and the model's name.
namespace vantu::data {

class TFormatDesignDlg : public QDialog {
public:
    TFormatDesignDlg(TFormatKind Kind, QWidget* Parent = nullptr);

    TFormatDesignCore& core() { return m_core; }
    // As the caller gives them before showing.
    QString& ModelName() { return m_core.ModelName; }
    void SetParts(const QStringList& Parts) { m_core.SetParts(Parts); }
    const QString& PreviewText() const { return m_core.PreviewText; }

    QLineEdit* edFormatName = nullptr;
    QList<QListWidget*> Lists;
    QLineEdit* edSeparator = nullptr;
    QPushButton* btSpace = nullptr;
    QComboBox* cbxCountry = nullptr;
    QLabel* lbPreview = nullptr;
    QPushButton* btBack = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    // Inserts the selected entry of List.
    void insertFrom(QListWidget* List);
    void BitBtnOkClick();

    // What a list entry or the separator carries when dragged onto the preview.
    static const QString FormatPartMime;
    static const QString SeparatorMime;
    // The separator's drag data; null while the box is empty.
    QMimeData* separatorMimeData() const;

    // The help topics of the date and the time designer.
    static constexpr int DateHelpTopic = 4516;
    static constexpr int TimeHelpTopic = 4517;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void showPreview();
    bool acceptsDrop(const QMimeData* Data) const;
    void dropPart(const QMimeData* Data);

    TFormatDesignCore m_core;
    QPoint m_pressAt;
};

class TFormatDateDlg : public TFormatDesignDlg {
public:
    explicit TFormatDateDlg(QWidget* Parent = nullptr);
    uint8_t& ModelLanguage() { return core().ModelLanguage; }
};

class TFormatTimeDlg : public TFormatDesignDlg {
public:
    explicit TFormatTimeDlg(QWidget* Parent = nullptr);
};

// The designer of Kind.
std::unique_ptr<TFormatDesignDlg> MakeFormatDesigner(TFormatKind Kind, QWidget* Parent);

} // namespace vantu::data
