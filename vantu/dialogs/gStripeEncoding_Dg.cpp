/*
 * Runs the stripe dialog: the constructor builds both pages, LoadEncoding fills them from a
 * record, and btnOKClick writes the widgets back to m_record and the macro to the settings. The
 * full text of each track lives in m_tracks, and rbClick refills the edits from it whenever the
 * encoding changes. Handlers hang on clicked, which setChecked does not emit, so code that sets a
 * button or check box itself has to call the matching handler afterwards.
 */
#include "vantu/dialogs/gStripeEncoding_Dg.h"

#include "common/controls/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "vantu/dialogs/gDlgParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace vantu::dialogs {

namespace {

// Track counts from 0 here and from 1 in the name: stem "edT" with Track 0 gives "edT1".
QString trackName(const char* Stem, int Track) {
    return QStringLiteral("%1%2").arg(QLatin1String(Stem)).arg(Track + 1);
}

template <typename W> W* trackNamed(W* Widget, const char* Stem, int Track) {
    Widget->setObjectName(trackName(Stem, Track));
    return Widget;
}

} // namespace

TStripeEncoding_dg::TStripeEncoding_dg(QWidget* Owner, const QStringList& VariableNames,
                                       const QStringList& Fonts)
    : QDialog(Owner), m_variableNames(VariableNames) {
    setObjectName(QStringLiteral("StripeEncoding_dg"));
    setWindowTitle(tr_("Encoding Properties..."));
    pcEncoding = named(new QTabWidget, "pcEncoding");

    auto* tracks = named(new QWidget, "tsDataTracks");
    auto* trackGrid = new QGridLayout(tracks);
    for (int t = 0; t < kTrackCount; ++t) {
        // Three grid rows a track: track 3 starts at row 6, and the encoding box below takes row
        // 9.
        const int row = t * 3;
        chbEncode[t] = trackNamed(new QCheckBox(tr_("Encode") + QStringLiteral(" %1").arg(t + 1)),
                                  "chbEncodeT", t);
        lblData[t] = trackNamed(new QLabel(tr_("Data:")), "lblDataT", t);
        edTrack[t] = trackNamed(new QLineEdit, "edT", t);
        edTrack[t]->installEventFilter(this);
        // textEdited reports the user's typing but not setText, so the cut text rbClick shows does
        // not overwrite the full one in m_tracks.
        connect(edTrack[t], &QLineEdit::textEdited, this,
                [this, t](const QString& Text) { m_tracks[size_t(t)] = Text; });
        lblVariable[t] = trackNamed(new QLabel(tr_("Variable:")), "lblVariableT", t);
        cbVariable[t] = trackNamed(new QComboBox, "cbVariableT", t);
        cbVariable[t]->addItems(VariableChoices(VariableNames));
        trackGrid->addWidget(chbEncode[t], row, 0, 1, 2);
        trackGrid->addWidget(lblData[t], row + 1, 0);
        trackGrid->addWidget(edTrack[t], row + 1, 1);
        trackGrid->addWidget(lblVariable[t], row + 2, 0);
        trackGrid->addWidget(cbVariable[t], row + 2, 1);
    }
    auto* encoding = named(new QGroupBox(tr_("Encoding")), "gbEncoding");
    auto* encodingRow = new QHBoxLayout(encoding);
    rbISO = named(new QRadioButton(QStringLiteral("ISO")), "rbISO");
    rbJIS = named(new QRadioButton(QStringLiteral("JIS-II")), "rbJIS");
    rbUser = named(new QRadioButton(tr_("User")), "rbUser");
    auto* encodings = new QButtonGroup(this);
    for (QRadioButton* rb : {rbISO, rbJIS, rbUser}) {
        encodings->addButton(rb);
        encodingRow->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this] { rbClick(); });
    }
    rbISO->setChecked(true);
    trackGrid->addWidget(encoding, kTrackCount * 3, 0, 1, 2);
    pcEncoding->addTab(tracks, tr_("Data Tracks"));

    auto* encoder = named(new QWidget, "tsMagneticEncoder");
    auto* encoderGrid = new QGridLayout(encoder);
    chbSendData = named(new QCheckBox(tr_("Send data to magnetic encoder")), "chbSendData");
    chbSendData->setChecked(true);
    encoderGrid->addWidget(chbSendData, 0, 0, 1, 4);
    encoderGrid->addWidget(new QLabel(tr_("Begin tag")), 1, 1);
    encoderGrid->addWidget(new QLabel(tr_("End tag")), 1, 2);
    encoderGrid->addWidget(new QLabel(tr_("Font")), 1, 3);
    for (int t = 0; t < kTrackCount; ++t) {
        lblMacro[t] =
            trackNamed(new QLabel(tr_("Track") + QStringLiteral(" %1").arg(t + 1)), "lblMacroT", t);
        edBeginTag[t] = trackNamed(new QLineEdit, "edBeginTagT", t);
        edEndTag[t] = trackNamed(new QLineEdit, "edEndTagT", t);
        cbFont[t] = trackNamed(new QComboBox, "cbFontT", t);
        cbFont[t]->addItems(Fonts);
        encoderGrid->addWidget(lblMacro[t], t + 2, 0);
        encoderGrid->addWidget(edBeginTag[t], t + 2, 1);
        encoderGrid->addWidget(edEndTag[t], t + 2, 2);
        encoderGrid->addWidget(cbFont[t], t + 2, 3);
    }
    chbSameMacro = named(new QCheckBox(tr_("All the track use the same macro")), "chbSameMacro");
    // Row 0 holds the send box, row 1 the headings and rows 2 to 4 the tracks, which leaves row 5
    // for this box; the stretch on row 6 pushes them all up.
    encoderGrid->addWidget(chbSameMacro, kTrackCount + 2, 0, 1, 4);
    encoderGrid->setRowStretch(kTrackCount + 3, 1);
    pcEncoding->addTab(encoder, tr_("Magnetic Encoder"));

    btnDefault = button("btnDefault", "Default");
    btnOK = button("btnOK", "OK");
    btnCancel = button("btnCancel", "Cancel");
    btnOK->setDefault(true);
    auto* main = new QVBoxLayout(this);
    main->addWidget(pcEncoding, 1);
    main->addLayout(dialogButtonRow({btnDefault, btnOK, btnCancel}));
    connect(chbSendData, &QCheckBox::clicked, this, [this] { chbSendDataClick(); });
    connect(chbSameMacro, &QCheckBox::clicked, this, [this] { chbSameMacroClick(); });
    connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The macro comes first because it sets chbSameMacro, which the next call reads to enable the
    // rows; rbClick then applies the ISO limits and enables all three tracks.
    setMacro(TStripeMacro::Load());
    chbSameMacroClick();
    rbClick();
}

// Only fills the widgets; the callers run chbSameMacroClick or chbSendDataClick afterwards to
// bring the rows' enabled state in line.
void TStripeEncoding_dg::setMacro(const TStripeMacro& Macro) {
    for (int t = 0; t < kTrackCount; ++t) {
        edBeginTag[t]->setText(Macro.BeginTags[t]);
        edEndTag[t]->setText(Macro.EndTags[t]);
        // A font the printer lacks leaves the first one.
        const int font = cbFont[t]->findText(Macro.Fonts[t]);
        cbFont[t]->setCurrentIndex(font >= 0 ? font : 0);
    }
    chbSameMacro->setChecked(Macro.UseSame);
}

void TStripeEncoding_dg::LoadEncoding(const TStripeEncoding& Record) {
    // Kept at once, so that GetEncoding returns the loaded record unchanged when the dialog is
    // cancelled.
    m_record = Record;
    // The encoding's limits first: a track set under another encoding's limit is cut.
    (Record.Encoding == emJIS2   ? rbJIS
     : Record.Encoding == emUser ? rbUser
                                 : rbISO)
        ->setChecked(true);
    rbClick();
    for (int t = 0; t < kTrackCount; ++t) {
        const TStripeTrack& track = Record.Tracks[t];
        chbEncode[t]->setChecked(track.Encode);
        // Set by hand, as setText below does not reach the textEdited handler; without it the next
        // rbClick would bring back the previous text.
        m_tracks[size_t(t)] = track.Data;
        edTrack[t]->setText(track.Data);
        // VariableChoice answers an entry the combo has, so a name no longer listed selects the
        // none entry instead of leaving the previous selection.
        cbVariable[t]->setCurrentText(VariableChoice(track.Variable, m_variableNames));
    }
}

TEncodingMode TStripeEncoding_dg::Encoding() const {
    return rbJIS->isChecked() ? emJIS2 : rbUser->isChecked() ? emUser : emISO;
}

void TStripeEncoding_dg::rbClick() {
    const TEncodingMode mode = Encoding();
    for (int t = 0; t < kTrackCount; ++t) {
        const int length = TrackMaxLength(mode, t + 1);
        // No limit: the edit's own.
        edTrack[t]->setMaxLength(length > 0 ? length : 32767);
        // Comes after the limit, because setText cuts to the maximum length. A track 2 of 50
        // characters shows 40 under ISO and all 50 again under the user encoding, unless it was
        // edited in between, when m_tracks holds the edited text.
        edTrack[t]->setText(m_tracks[size_t(t)]);
        const bool enabled = TrackEnabled(mode, t + 1);
        for (QWidget* w : std::initializer_list<QWidget*>{chbEncode[t], cbVariable[t], edTrack[t],
                                                          lblData[t], lblVariable[t]})
            w->setEnabled(enabled);
    }
}

void TStripeEncoding_dg::setMacroRowEnabled(int Track, bool Enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblMacro[Track], edBeginTag[Track],
                                                      edEndTag[Track], cbFont[Track]})
        w->setEnabled(Enabled);
}

// Sets all rows first, then chbSameMacroClick takes tracks 2 and 3 back out when they share the
// macro; the other way round they would end up enabled.
void TStripeEncoding_dg::chbSendDataClick() {
    const bool send = chbSendData->isChecked();
    for (int t = 0; t < kTrackCount; ++t)
        setMacroRowEnabled(t, send);
    chbSameMacro->setEnabled(send);
    chbSameMacroClick();
}

// Tracks 2 and 3 take the macro of track 1; nothing is sent without the encoder.
void TStripeEncoding_dg::chbSameMacroClick() {
    // Track 1's row is left alone, as it is the one the others share. Disabled rows keep their
    // texts, and btnOKClick still stores them along with UseSame.
    const bool own = chbSendData->isChecked() && !chbSameMacro->isChecked();
    for (int t = 1; t < kTrackCount; ++t)
        setMacroRowEnabled(t, own);
}

// Resets the page in view only, and only inside the dialog: nothing reaches m_record or the
// settings before OK.
void TStripeEncoding_dg::btnDefaultClick() {
    if (pcEncoding->currentIndex() == 1) {
        setMacro(TStripeMacro::Defaults(cbFont[0]->itemText(0)));
        chbSendData->setChecked(true);
        chbSameMacro->setChecked(false);
        chbSendDataClick();
        return;
    }
    for (int t = 0; t < kTrackCount; ++t) {
        // rbClick below refills the edits from m_tracks, so clearing the edits alone would bring
        // the old data back.
        m_tracks[size_t(t)].clear();
        edTrack[t]->clear();
        cbVariable[t]->setCurrentIndex(0);
        chbEncode[t]->setChecked(false);
    }
    rbISO->setChecked(true);
    rbClick();
}

void TStripeEncoding_dg::btnOKClick() {
    for (int t = 0; t < kTrackCount; ++t) {
        TStripeTrack& track = m_record.Tracks[t];
        track.Encode = chbEncode[t]->isChecked();
        // Takes the text as shown, so a track longer than the encoding's limit is stored cut.
        track.Data = edTrack[t]->text();
        track.Variable = VariableOfChoice(cbVariable[t]->currentText());
    }
    m_record.Encoding = Encoding();
    TStripeMacro macro;
    for (int t = 0; t < kTrackCount; ++t) {
        macro.BeginTags[t] = edBeginTag[t]->text();
        macro.EndTags[t] = edEndTag[t]->text();
        macro.Fonts[t] = cbFont[t]->currentText();
    }
    macro.UseSame = chbSameMacro->isChecked();
    try {
        macro.Store();
    } catch (const std::exception& Error) {
        // The stripe keeps its tracks; only the encoder's settings were not written.
        messages().ShowMessage(QString::fromLocal8Bit(Error.what()));
    }
    accept();
}

// Typing into a track's data: what the encoding cannot hold is dropped.
bool TStripeEncoding_dg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        for (int t = 0; t < kTrackCount; ++t) {
            if (Watched != edTrack[t] || key->text().isEmpty())
                continue;
            // Backspace stands in as code 8, the value TrackAccepts lets through.
            const QChar typed = key->key() == Qt::Key_Backspace ? QChar(8) : key->text().at(0);
            // Returning true swallows the key: "a" on track 1 under ISO is dropped, "A" goes on to
            // the edit. Other control characters, such as those of Ctrl shortcuts, fall through to
            // the base class.
            if (typed.isPrint() || typed.unicode() == 8)
                return !TrackAccepts(Encoding(), t + 1, typed);
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

} // namespace vantu::dialogs
