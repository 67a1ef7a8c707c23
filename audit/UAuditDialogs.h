#pragma once

#include "audit/UReportModels.h"

#include <QDialog>
#include <QLabel>

#include <array>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The two dialogs of the audit: keeping a report after an analysis, and the properties of a
// report, document by document. F1 opens their help topic.
namespace vantu::audit {

inline constexpr int32_t AuditHelpTopic = 7504;

// "Audit Report": Yes writes the report under the name typed (the generated one to start
// with) and closes with mrYes; No closes with mrNo and writes nothing.
class TSaveReport_DG : public QDialog {
public:
    TSaveReport_DG(QWidget* Owner, TReport& Report);

    QLabel* lblConfirm;
    QLabel* lblName;
    QLineEdit* edName;
    QLabel* lblComment;
    QLineEdit* edComment;
    QPushButton* btnYes;
    QPushButton* btnNo;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void btnYesClick();

    TReport& m_report;
};

// A label that shows as much of a long text as fits, the whole text in its hint.
class TElidedLabel : public QLabel {
public:
    explicit TElidedLabel(QWidget* Parent = nullptr) : QLabel(Parent) {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// "Audit Report Properties": one document of the report at a time, its file, its warning
// marks and the entries of the category chosen.
class TReport_DG : public QDialog {
public:
    // Contents, when given, reads what each document holds as it is shown.
    TReport_DG(QWidget* Owner, const QString& FileName, const TReport& Report,
               TContentsReader Contents = {});

    QLabel* lblNameTitle;
    QLabel* lblName;
    QLabel* lblFolderTitle;
    TElidedLabel* lblFolder;
    QLabel* lblSizeTitle;
    QLabel* lblSize;
    QLabel* lblModifiedTitle;
    QLabel* lblModified;
    QToolButton* spBtnUp;
    QToolButton* spBtnDown;
    std::array<QLabel*, AuditCategoryCount> Marks{};        // imImage ... imPrinter
    std::array<QRadioButton*, AuditCategoryCount> Radios{}; // rbImage ... rbPrinter
    QPlainTextEdit* mmInfo;
    QPushButton* btnClose;

    const TReportBrowser& Browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void ShowDocument();
    void ShowCategory();

    TReportBrowser m_browser;
    TContentsReader m_readContents;
    // What the document shown holds; none when unknown.
    std::optional<TDocContents> m_contents;
    bool m_activated = false;
};

} // namespace vantu::audit
