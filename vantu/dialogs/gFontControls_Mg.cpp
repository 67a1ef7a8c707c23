/*
 * Ties the controls of a font dialog and of a picture dialog to the observer holding their values,
 * using small numeric ids. CreateControls registers a component for each named control under its
 * id, FillValues copies the observer's values into the components, and WriteControl copies one
 * component's value back. GetControlId finds the id from a control name. An id must mean the same
 * control in all of these methods, so a change to one calls for a look at the others.
 */
#include "vantu/dialogs/gFontControls_Mg.h"

namespace vantu::dialogs {

namespace {
// Ignores case, so "chbImageMirror" matches the entry "ChbImageMirror" and gives 85. The result 0
// means no match, so 0 cannot serve as an id in a table.
uint8_t idOf(const QString& Name, std::initializer_list<std::pair<uint8_t, const char*>> Table) {
    for (const auto& [id, name] : Table)
        if (Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return id;
    return 0;
}
} // namespace

// ---- font ----

void TFontControls_Mg::DisableControls() {
    for (const char* name :
         {"rbGraphicFont", "rbPrinterFont", "cbUnderlineType", "acFontColor", "acUnderLineColor",
          "lbFontName", "LbFontStyle", "lbFontHeight", "edFontName", "EdFontStyle", "edFontHeight"})
        if (TDlgControl* c = Ctl(QString::fromLatin1(name)))
            c->SetEnabled(false);
}

void TFontControls_Mg::CreateControls() {
    const std::pair<uint8_t, const char*> plain[] = {{73, "rbGraphicFont"},
                                                     {74, "rbPrinterFont"},
                                                     {75, "cbUnderlineType"},
                                                     {76, "acFontColor"},
                                                     {77, "acUnderLineColor"}};
    for (const auto& [id, name] : plain)
        Controls.Add(CreateFontComp(Ctl(QString::fromLatin1(name)), id));
    // An edit and its list form one component under one id, so 81 stands for both edFontName and
    // lbFontName.
    const std::tuple<uint8_t, const char*, const char*> lists[] = {
        {81, "edFontName", "lbFontName"},
        {82, "EdFontStyle", "LbFontStyle"},
        {83, "edFontHeight", "lbFontHeight"}};
    for (const auto& [id, edit, list] : lists)
        Controls.Add(CreateEditWithListComp(Ctl(QString::fromLatin1(edit)),
                                            Ctl(QString::fromLatin1(list)), id));
    // The base class runs after this class's components are in Controls.
    TControls_Mg_Ge::CreateControls();
}

uint8_t TFontControls_Mg::GetControlId(const QString& Name) const {
    return idOf(Name, {{74, "rbPrinterFont"},
                       {75, "cbUnderlineType"},
                       {76, "acFontColor"},
                       {77, "acUnderLineColor"},
                       {81, "edFontName"},
                       {82, "EdFontStyle"},
                       {83, "edFontHeight"}});
}

void TFontControls_Mg::FillValues() {
    const TDlgTextObs& o = Text();
    // While the choice is ccNone, WriteControl leaves the observer's colour as it is. The choice
    // is set before the colour value goes in below.
    if (o.Mixed[1])
        if (TComp_Ge* colour = Controls.Find(76))
            colour->Control->SetColorChoice(ccNone);
    Controls.SetIntegerOf(76, o.GetFontColor());
    Controls.SetStringOf(81, o.GetFontNameText());
    Controls.SetStringOf(82, o.GetFontStyleText());
    Controls.SetStringOf(83, o.GetFontSizeText());
}

void TFontControls_Mg::WriteControl(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    // An id with no registered component is ignored.
    if (!c)
        return;
    TDlgTextObs& o = Text();
    switch (Id) {
    case 76:
        // A colour is written only when one is chosen; with ccNone the observer keeps what it had.
        if (c->Control->ColorChoice() != ccNone)
            o.SetFontColor(c->GetInteger());
        break;
    case 81:
        o.SetFontNameText(c->GetString());
        break;
    case 82:
        o.SetFontStyleText(c->GetString());
        break;
    case 83:
        o.SetFontSizeText(c->GetString());
        break;
    // Ids such as 73 and 75 have components, yet writing them changes nothing in the observer
    // here.
    default:
        break;
    }
}

// ---- picture ----

void TBitmapControls_Mg::DisableControls() {
    for (const char* name : {"hcImagePath", "chbImageMirror", "chbImageReverse", "BtnOpenFish",
                             "LblSelectImage", "chbAcquire"})
        if (TDlgControl* c = Ctl(QString::fromLatin1(name)))
            c->SetEnabled(false);
}

void TBitmapControls_Mg::CreateControls() {
    // The second number of the range is not the order: components are added as listed, with 89 and
    // 90 first, while lookups go by id.
    const std::pair<uint8_t, const char*> comps[] = {
        {89, "LblSelectImage"}, {90, "BtnOpenFish"},     {84, "hcImagePath"},
        {85, "chbImageMirror"}, {87, "chbImageReverse"}, {86, "chbImageRealSize"},
        {88, "chbAcquire"}};
    for (const auto& [id, name] : comps)
        Controls.Add(CreatePictureComp(Ctl(QString::fromLatin1(name)), id));
    TControls_Mg_Ge::CreateControls();
}

uint8_t TBitmapControls_Mg::GetControlId(const QString& Name) const {
    return idOf(Name, {{84, "hcImagePath"},
                       {85, "ChbImageMirror"},
                       {86, "ChbImageRealSize"},
                       {87, "ChbImageReverse"},
                       {88, "ChbAcquire"}});
}

void TBitmapControls_Mg::FillValues() {
    const TDlgImgObs& o = Img();
    // The ids pair with the same fields in WriteControl; 86 is RealSize and 87 is ReverseVideo, so
    // the two are easy to swap by mistake.
    Controls.SetStringOf(84, o.FileName);
    Controls.SetBooleanOf(85, o.Mirror);
    Controls.SetBooleanOf(86, o.RealSize);
    Controls.SetBooleanOf(87, o.ReverseVideo);
    Controls.SetBooleanOf(88, o.Acquire);
}

void TBitmapControls_Mg::WriteControl(uint8_t Id) {
    TComp_Ge* c = Controls.Find(Id);
    if (!c)
        return;
    TDlgImgObs& o = Img();
    switch (Id) {
    case 84:
        o.FileName = c->GetString();
        break;
    case 85:
        o.Mirror = c->GetBoolean();
        break;
    case 86:
        o.RealSize = c->GetBoolean();
        break;
    case 87:
        o.ReverseVideo = c->GetBoolean();
        break;
    case 88:
        o.Acquire = c->GetBoolean();
        break;
    // The label 89 and the button 90 carry no value for the observer, so they end here.
    default:
        break;
    }
}

} // namespace vantu::dialogs
