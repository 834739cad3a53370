// What the notes form holds.
#include <QStackedWidget>
#include <QTabWidget>

#include "controls/code_lists.h"
#include "controls/date_button.h"
#include "controls/form_heading.h"
#include "controls/navigator.h"
#include "notes/files_page.h"
#include "notes/notes_form.h"
#include "platform/core/formats.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// Each code is the size of the list before its entry is added, so "Alta" gets "0", "Media" "1" and
// "Baja" "2". Reordering kPriorityNames would give the codes already stored another meaning.
Choices priorities() {
    Choices choices;
    for (const char* name : kPriorityNames)
        choices.push_back({name, QString::number(choices.size())});
    return choices;
}

QWidget* notesGrid(DataSource* source) {
    const Choices yesOrNo = {{"Si", "S"}, {"No", "N"}};
    auto* list = new TPelvarDBgrid("DBGrdNotas", source);
    list->confirmDelete = false;  // the form asks
    list->setColumns({
        {.fieldName = "TEM_NOTA", .width = 20},
        {.fieldName = "ALE_NOTA", .pickList = yesOrNo},
        {"FEC_ALER"},
        {.fieldName = "CUM_ALER", .pickList = yesOrNo},
        {.fieldName = "PRI_ALER", .pickList = priorities()},
        {.fieldName = "COR_ALER", .pickList = yesOrNo},
        {.fieldName = "FEC_NOTA", .width = 18},
    });
    // Adds DES_NOT1 to DES_NOT5, the same fields that notePage gives an edit each, so both views
    // follow kNoteLines.
    for (int line = 1; line <= kNoteLines; ++line)
        list->addColumn({NoteSet::lineField(line)});
    return list;
}

// Stops the typing where the field ends.
DbEdit* lineEdit(DataSource* source, const QString& field) {
    constexpr int kLineLength = 50;
    auto* edit = new DbEdit("DBE" + field, source, field);
    edit->setMaxLength(kLineLength);
    return edit;
}

}  // namespace

// Runs once, from the constructor, when notes_, source_, the navigator and the alternate user box
// already exist, since the parts built here are bound to them. It also sets files_, which is null
// until then and which offerWhatTheUserMay uses.
void TFrmNotas::design() {
    auto* pages = named("PgCNotas", new QTabWidget);
    pages->addTab(panel("TbsNotas", notePage()), "Notas");
    pages->addTab(panel("TbsTexto", column({new DbMemo("DBMLIT_NOTA", &source_, "LIT_NOTA")})),
                  "Texto");
    files_ = new FilesPage(notes_.files);
    pages->addTab(files_, "Archivos");
    // The tabs are page 0 and the grid is page 1. Both are bound to source_, so they show the same
    // current note.
    auto* views = new QStackedWidget;
    views->addWidget(pages);
    views->addWidget(notesGrid(&source_));

    QLabel* title = label("LblTitulo", "Notas");
    setBold(title);
    DbEdit* topic = lineEdit(&source_, "TEM_NOTA");
    // The question is left to confirmDelete, which hangs on the data set's beforeDelete and also
    // knows about the files.
    DBNvgNotas->ConfirmDelete = false;
    setLayout(column({
        row({logo(32), title, stretch,
             new SpeedButton("SpBGrilla", "forma", "Forma / Tabla",
                             [this, views] {
                                 notes_.updateRecord();
                                 // Flips between the two pages: 1 - 0 = 1 shows the grid, 1 - 1 =
                                 // 0 the tabs. A third page would break this sum.
                                 views->setCurrentIndex(1 - views->currentIndex());
                             }),
             new SpeedButton("SpBImprimir", "printer", "Imprimir", [this] { print(); })}),
        row({"Tema", grow(topic)}),
        row({stretch, DBNvgNotas, stretch}),
        grow(views),
        hiddenButtons(),
        statusBar(),
    }));
    addShortcut(QKeySequence::New, DBNvgNotas->button(TVxNavegador::Insert));
    addShortcut(QKeySequence::Save, DBNvgNotas->button(TVxNavegador::Post));
    onClick(DBNvgNotas->button(TVxNavegador::Insert), [topic] { topic->setFocus(); });
    topic->setFocus();
    // The height comes from the size hint, which depends on the layout, so this has to follow
    // setLayout.
    resize(480, sizeHint().height());
}

QLayout* TFrmNotas::notePage() {
    // offerWhatTheUserMay finds this group by its object name and uses the result unchecked, so a
    // new name must be changed there too. It also compares TIP_ALER with "G" to tell whether a
    // note is everyone's.
    auto* kind = new DbRadioGroup("DBRGTipo", &source_, "TIP_ALER", "  Tipo  ",
                                  {{"Genérica", "G"}, {"Usuario", "U"}}, 2);
    std::vector<LayoutItems> lines;
    for (int line = 1; line <= kNoteLines; ++line)
        lines.push_back({new QLabel(QString("%1:").arg(line)),
                         grow(lineEdit(&source_, NoteSet::lineField(line)))});
    // The alternate user box was made by the constructor and is only placed here; listUsers fills
    // it each time notes are shown.
    return column({kind, group("GrpNotas", " Notas ", grid(lines)),
                   row({"Usuario Alterno", grow(alternateUser_)}), alertGroup(), stretch});
}

QWidget* TFrmNotas::alertGroup() {
    const auto check = [this](const QString& field, const char* caption) {
        return new DbCheckBox("DBChk" + field, &source_, field, caption);
    };
    DbCheckBox* alert = check("ALE_NOTA", "Alertas");
    DbCheckBox* done = check("CUM_ALER", "Cumplida");
    DbCheckBox* shown = check("MOS_NOTA", "Mostrar ");
    DbCheckBox* mail = check("COR_ALER", "Correo");
    auto* date = new DbEdit("DBEFEC_ALER", &source_, "FEC_ALER");
    date->setWidthInCharacters(12);
    auto* calendar = new TQvFecha("QvFecha1", &source_, "FEC_ALER");
    auto* priority = new TDBCmbCodigoBox("DBCCBPrio", &source_, "PRI_ALER", priorities());
    // The caption is part of the picture's name, as in "prioridadAlta", so a renamed priority
    // needs a picture of the new name.
    for (int i = 0; i < priority->count(); ++i)
        priority->setItemIcon(i, picture("prioridad" + priority->itemText(i)));

    // The pointers are captured by value because the signal calls this long after alertGroup has
    // returned.
    const auto enableAlertControls = [=](bool isAlert) {
        for (QWidget* control : QWidgetList{done, shown, mail, date, calendar, priority})
            control->setEnabled(isAlert);
    };
    onSignal(alert, &QCheckBox::toggled, enableAlertControls);
    // A check box emits toggled only when its state changes. A first note without an alert would
    // emit nothing, so the controls have to start disabled.
    enableAlertControls(false);
    return group(
        "GrpAlerta", {},
        column({row({alert, done, shown, mail}), row({"Fecha", tight(row({date, calendar})),
                                                      stretch, "Prioridad", grow(priority)})}));
}

// A second navigator, whose delete takes no note that has files or employees.
QWidget* TFrmNotas::hiddenButtons() {
    auto* navigator = new TVxNavegador("SpBNota", &source_);
    navigator->hideButtons({TVxNavegador::Delete});
    QWidget* buttons =
        panel("PnlBotones", row({navigator, new SpeedButton("SpBBorrar", "dbn_BORRAR", "Borrar",
                                                            [this] { deleteBareNote(); })}));
    // Hiding the panel hides the buttons in it as well; they still exist as children of the form.
    buttons->hide();
    return buttons;
}

QLayout* TFrmNotas::statusBar() const {
    LayoutItems panels;
    // The texts are taken once, while the form is built, so the time shown is that of its creation
    // and does not advance.
    for (const QString& text :
         {notes_.binding.user, QString("Brontel S.A."), formats::dateTime(DateTime::now())}) {
        QLabel* part = label("PnlEstado" + QString::number(panels.size()), text);
        part->setFrameShape(QFrame::StyledPanel);
        part->setAlignment(Qt::AlignCenter);
        panels.push_back(grow(part));
    }
    return tight(row(panels));
}

}  // namespace pelvar
