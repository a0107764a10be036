/*
 * Edits contract templates as rich text: a stored template's RTF is read into the editor's
 * document, changed there, and written back as RTF when the user creates or modifies a template.
 * The editor replaces Qt's clipboard hooks so that RTF can go out and come in, while the toolbar,
 * the field box and the logo button act on that same document at its caret or selection. The
 * constructor builds and connects the controls; cargar then fills and colours them, so it must run
 * after it. Changing or deleting first works out the template's id from the combo box, and
 * database errors are caught in the handlers and shown to the user.
 */
#include "contracts/ficha_plantillas_contratos.h"

#include "contracts/combinar_contrato.h"
#include "contracts/contratos_datos.h"
#include "contracts/listas_contratos.h"
#include "contracts/rtf.h"
#include "core/controles.h"
#include "core/informes.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/trabajo_aparte.h"
#include "data/paleta.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QUrl>
#include <atomic>

namespace velmora {

namespace {

// Both names are in use for RTF. Copying writes the two of them and pasting searches them in this
// order, so a piece copied here is found at the first one.
const QStringList tipos_rtf = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};

// The RTF a clipboard holds: its RTF flavour, or text that is RTF source.
QString rtf_de(const QMimeData* m)
{
    // No clipboard data gives an empty string, which the callers take to mean that there is no
    // RTF.
    if (!m) return {};
    // Latin-1 turns each byte into the character of the same number, so no byte is lost or merged
    // before leer_rtf parses the text.
    for (const QString& t : tipos_rtf)
        if (m->hasFormat(t)) return QString::fromLatin1(m->data(t));
    // Some programs offer RTF source merely as plain text. Without this test its control words
    // would be pasted into the contract as if they were prose.
    if (m->hasText() && es_rtf(m->text())) return m->text();
    return {};
}

// A toolbar picture: a few characters drawn in the given style.
QIcon icono(const QString& texto, bool negrita = false, bool cursiva = false, bool subrayada = false,
            QColor color = QColor(0x30, 0x30, 0x30))
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    // A single character is drawn 16 pixels high; longer text drops to 11 so that it fits the
    // 24-pixel square.
    f.setPixelSize(texto.size() > 1 ? 11 : 16);
    f.setBold(negrita);
    f.setItalic(cursiva);
    f.setUnderline(subrayada);
    c.setFont(f);
    c.setPen(color);
    c.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, texto);
    return QIcon(p);
}

// Paragraph lines aligned left, centred, right or on both sides.
QIcon icono_alineacion(Qt::Alignment a)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    // Line lengths in pixels, where 18 is the full width from x = 3 to x = 21. The 12-pixel line
    // starts at 3 + (18 - 12) / 2 = 6 when centred and at 21 - 12 = 9 when aligned right;
    // justified text uses 18 for all four lines.
    const int largos[] = {18, 12, 18, 10};
    for (int i = 0; i < 4; ++i) {
        const int y = 5 + i * 5;
        int l = a == Qt::AlignJustify ? 18 : largos[i];
        int x = 3;
        if (a == Qt::AlignHCenter) x = 3 + (18 - l) / 2;
        else if (a == Qt::AlignRight) x = 21 - l;
        c.drawLine(x, y, x + l, y);
    }
    return QIcon(p);
}

// Two sheets, one over the other (copy); a clipboard with its clip (paste).
QIcon icono_hojas(bool portapapeles)
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    if (portapapeles) {
        // The shapes are painted from back to front: the board, the white paper on it, and last
        // the clip over the top edge.
        c.setBrush(QColor(0xC8, 0xA0, 0x60));
        c.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 2, 2);
        c.setBrush(Qt::white);
        c.drawRect(QRectF(7.5, 8.5, 9, 10));
        c.setBrush(QColor(0x90, 0x90, 0x90));
        c.drawRoundedRect(QRectF(8.5, 2.5, 7, 4), 1, 1);
    } else {
        c.setBrush(Qt::white);
        c.drawRect(QRectF(3.5, 3.5, 11, 13));
        // Drawn second with a white fill, so it hides the corner of the first sheet that it
        // overlaps.
        c.drawRect(QRectF(9.5, 8.5, 11, 13));
    }
    return QIcon(p);
}

// Gives each inserted logo a resource name of its own (logotipo-1, logotipo-2...). A document
// finds its pictures by name, so a repeated name would make two insertions share one resource. The
// counter runs for the whole process, across all editors.
QString nombre_recurso_logotipo()
{
    static std::atomic<int> n{0};
    return QStringLiteral("logotipo-%1").arg(++n);
}

} // namespace

// --- the editor --------------------------------------------------------------------

EditorContrato::EditorContrato(QWidget* padre) : QTextEdit(padre)
{
    setAcceptRichText(true);
    // Text with no size of its own reads as word processors take it: 12 points.
    document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
}

// Qt calls this for copying, cutting and dragging, and whoever receives the object becomes its
// owner. The selection is offered as RTF under both names and as plain text, so the receiving
// program can take the richest form it knows.
QMimeData* EditorContrato::createMimeDataFromSelection() const
{
    auto* m = new QMimeData;
    const QTextDocumentFragment sel = textCursor().selection();
    // toLatin1 can hold characters up to U+00FF and no further, so anything beyond that has to be
    // escaped already in what escribir_rtf returns.
    const QByteArray rtf = escribir_rtf(sel, *document()).toLatin1();
    for (const QString& t : tipos_rtf) m->setData(t, rtf);
    QString texto = sel.toPlainText();
    // A picture stands in the plain text as one placeholder character, which would show as a stray
    // symbol in a text-only program. A selection that is just a picture therefore gives empty
    // text.
    texto.remove(QChar::ObjectReplacementCharacter);
    m->setText(texto);
    return m;
}

// Qt asks this before a paste or a drop. A text flavour counts even when its text is empty; the
// empty case is dealt with in pegar and insertFromMimeData.
bool EditorContrato::canInsertFromMimeData(const QMimeData* origen) const
{
    return !rtf_de(origen).isEmpty() || (origen && origen->hasText());
}

// Runs for Ctrl+V and drops as well as for the toolbar's paste. RTF wins when the source offers
// both RTF and text, and a source with neither leaves the document as it was.
void EditorContrato::insertFromMimeData(const QMimeData* origen)
{
    const QString rtf = rtf_de(origen);
    if (!rtf.isEmpty()) {
        insertar_rtf(rtf);
        return;
    }
    // Anything else (a web page, another program's formatting) comes in as plain text.
    if (origen && origen->hasText() && !origen->text().isEmpty()) {
        // insertText replaces the selection and takes the format at the caret. textCursor()
        // returns a copy, so it is handed back to leave the visible caret after the inserted text.
        QTextCursor c = textCursor();
        c.insertText(origen->text());
        setTextCursor(c);
    }
}

void EditorContrato::pegar()
{
    const QMimeData* m = QApplication::clipboard()->mimeData();
    // This test has to come first: it fails for null clipboard data, which the next line would
    // dereference.
    if (!canInsertFromMimeData(m)) return;
    // A clipboard can announce text and hold an empty string. Stopping here keeps the user's
    // selection in that case.
    if (rtf_de(m).isEmpty() && m->text().isEmpty()) return;
    insertFromMimeData(m);
}

void EditorContrato::insertar_rtf(const QString& rtf)
{
    // The RTF is parsed into a temporary document, so it can be inserted as a fragment at the
    // caret and the rest of the contract stays in place.
    QTextDocument pieza;
    leer_rtf(rtf, pieza);
    // The pieces' pictures go along with them.
    for (QTextBlock b = pieza.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QUrl url(f.toImageFormat().name());
            // The text refers to a picture by name alone, and the bytes are a resource of the
            // document. They are registered under the same name before the fragment that needs
            // them goes in.
            document()->addResource(QTextDocument::ImageResource, url,
                                    pieza.resource(QTextDocument::ImageResource, url));
        }
    QTextCursor c = textCursor();
    // Replaces the selection, if there is one, with the whole piece and its formatting.
    c.insertFragment(QTextDocumentFragment(&pieza));
    setTextCursor(c);
}

void justificar_rich(QTextEdit* editor, int alineacion)
{
    if (!editor) {
        mensaje(QStringLiteral("Ocurrió un Error: no hay editor"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    // Left serves code 1 and also any code outside 2 to 4, so an unknown code still gives a
    // defined alignment.
    Qt::Alignment a = Qt::AlignLeft;
    switch (alineacion) {
    case 2: a = Qt::AlignRight; break;
    case 3: a = Qt::AlignHCenter; break;
    case 4: a = Qt::AlignJustify; break;
    default: break;
    }
    editor->setAlignment(a);
}

// --- the screen -------------------------------------------------------------------------

Ficha_Plantillas_Contratos::Ficha_Plantillas_Contratos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Plantillas_Contratos"));
    setWindowTitle(QStringLiteral("Tarvessa - Plantillas de Contratos"));
    setFont(letra(QStringLiteral("Verdana"), 8.25));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 11400, 9600);

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Plantillas de Contratos"), 0, 60,
                                  11400, 330);
    Label_Titulo->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    Label_Titulo->setAlignment(Qt::AlignCenter);

    Picture_Tool = crear_control<QWidget>(c, QStringLiteral("Picture_Tool"), 120, 450, 11160, 480);
    tbToolBar = crear_control<QToolBar>(Picture_Tool, QStringLiteral("tbToolBar"), 0, 0, 5640, 480);
    tbToolBar->setIconSize(QSize(20, 20));
    // Each key is at once the action's text, its object name, its tooltip and the string that
    // tbToolBar_ButtonClick compares. A key changed here has to be changed there as well, or its
    // button does nothing.
    const struct {
        const char* clave;
        QIcon icono;
    } botones[] = {
        {"Cortar", icono(QStringLiteral("✂"))},
        {"Copiar", icono_hojas(false)},
        {"Pegar", icono_hojas(true)},
        {"Negrita", icono(QStringLiteral("N"), true)},
        {"Cursiva", icono(QStringLiteral("K"), false, true)},
        {"Subrayado", icono(QStringLiteral("S"), false, false, true)},
        {"Alinear a la izquierda", icono_alineacion(Qt::AlignLeft)},
        {"Centrar", icono_alineacion(Qt::AlignHCenter)},
        {"Alinear a la derecha", icono_alineacion(Qt::AlignRight)},
        {"Justificar", icono_alineacion(Qt::AlignJustify)},
        {"ColorLetra", icono(QStringLiteral("A"), true, false, false, QColor(0xC0, 0x10, 0x10))},
    };
    for (const auto& b : botones) {
        const QString clave = QString::fromUtf8(b.clave);
        QAction* a = tbToolBar->addAction(b.icono, clave);
        a->setObjectName(clave);
        a->setToolTip(clave);
        // Just the three character styles have an on/off state to show; the other buttons carry
        // out one action per click.
        if (clave == QLatin1String("Negrita") || clave == QLatin1String("Cursiva")
            || clave == QLatin1String("Subrayado"))
            a->setCheckable(true);
        // The key is captured by value because the loop variable is gone by the time the button is
        // clicked.
        connect(a, &QAction::triggered, this, [this, clave] { tbToolBar_ButtonClick(clave); });
    }
    Combo_Letra = crear_control<Desplegable>(Picture_Tool, QStringLiteral("Combo_Letra"), 5700, 75, 2100, 330);
    Combo_Letra->setEditable(true);
    // A typed name arrives through this signal and a choice from the list through al_escoger. If
    // both run for one choice, the same font is merged twice, with the same result.
    connect(Combo_Letra, &QComboBox::editTextChanged, this, [this] { Combo_Letra_Change(); });
    al_escoger(Combo_Letra, this, [this] { Combo_Letra_Change(); });
    Combo_Tamaño = crear_control<Desplegable>(Picture_Tool, QStringLiteral("Combo_Tamaño"), 7860, 75, 800, 330);
    Combo_Tamaño->setEditable(true);
    al_escoger(Combo_Tamaño, this, [this](int i) { Combo_Tamaño_Click(i); });
    Command_Logotipo = crear_boton(Picture_Tool, QStringLiteral("Command_Logotipo"), QStringLiteral("Logotipo"), 8720,
                                   45, 1150, 390);
    Command_Restaurar = crear_boton(Picture_Tool, QStringLiteral("Command_Restaurar"), QStringLiteral("Restaurar"),
                                    9930, 45, 1200, 390);
    connect(Command_Logotipo, &QPushButton::clicked, this, [this] { Command_Logotipo_Click(); });
    connect(Command_Restaurar, &QPushButton::clicked, this, [this] { Command_Restaurar_Click(); });

    Label_Text0 = crear_etiqueta(c, QStringLiteral("Label_Text(0)"), QStringLiteral("Plantillas:"), 120, 1080, 1200,
                                 285);
    Combo_Plantilla = crear_control<Desplegable>(c, QStringLiteral("Combo_Plantilla"), 1350, 1035, 3900, 330);
    Combo_Plantilla->setEditable(true);
    al_escoger(Combo_Plantilla, this, [this](int i) { Combo_Plantilla_Click(i); });
    Label_Text1 = crear_etiqueta(c, QStringLiteral("Label_Text(1)"), QStringLiteral("Campos Insertables:"), 5500, 1080,
                                 1950, 285);
    Combo_Campos = crear_control<Desplegable>(c, QStringLiteral("Combo_Campos"), 7500, 1035, 3780, 330);
    Combo_Campos->setEditable(true);
    al_escoger(Combo_Campos, this, [this](int i) { Combo_Campos_Click(i); });

    Text_Contrato = crear_control<EditorContrato>(c, QStringLiteral("Text_Contrato"), 120, 1500, 11160, 7300);
    // A contract is a document: Tab types a tab there, as in a word processor.
    Text_Contrato->setTabChangesFocus(false);
    Pantalla::enter_propio(Text_Contrato);

    const QFont negrita = letra(QStringLiteral("Verdana"), 8.25, true);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar Plantilla"), 120,
                                   8955, 3600, 450);
    Command_Modificar = crear_boton(c, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar Plantilla"), 3900,
                                    8955, 3600, 450);
    Command_Nueva = crear_boton(c, QStringLiteral("Command_Nueva"), QStringLiteral("Crear Plantilla"), 7680, 8955, 3600,
                                450);
    for (QPushButton* b : {Command_Eliminar, Command_Modificar, Command_Nueva}) b->setFont(negrita);
    connect(Command_Eliminar, &QPushButton::clicked, this, [this] { Command_Eliminar_Click(); });
    connect(Command_Modificar, &QPushButton::clicked, this, [this] { Command_Modificar_Click(); });
    connect(Command_Nueva, &QPushButton::clicked, this, [this] { Command_Nueva_Click(); });
}

// Finds the action by the object name given in the constructor, which works because addAction
// makes the action a child of the toolbar. A key that is not in the table gives null, so callers
// must pass one of the listed keys.
QAction* Ficha_Plantillas_Contratos::boton(const QString& clave) const { return tbToolBar->findChild<QAction*>(clave); }

void Ficha_Plantillas_Contratos::cargar()
{
    // With no letter colour configured, the two labels keep the palette they already have.
    if (!g_paleta.color_letra.isEmpty())
        for (QLabel* l : {Label_Text0, Label_Text1}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra));
            l->setPalette(p);
        }
    for (QPushButton* b : {Command_Restaurar, Command_Eliminar, Command_Modificar, Command_Nueva, Command_Logotipo})
        pintar_control(b, g_paleta.color_resalte);
    // Filling the box may change its text and so run Combo_Letra_Change, which uses Text_Contrato;
    // the constructor has created the editor by then.
    rellenar_lista_fuentes(Combo_Letra);
    rellenar_lista_tamanos(Combo_Tamaño);
    // Both buttons act on an existing template, so they stay off until Combo_Plantilla_Click turns
    // them on.
    Command_Eliminar->setEnabled(false);
    Command_Modificar->setEnabled(false);
    Combo_Campos->clear();
    Combo_Campos->addItems(campos_insertables());
    // Qt selects the first entry when a list is added to an empty box; -1 leaves no field chosen.
    Combo_Campos->setCurrentIndex(-1);
    rellenar_plantillas();
    Text_Contrato->clear();
}

void Ficha_Plantillas_Contratos::rellenar_plantillas() { rellenar_combo_plantillas_contrato(Combo_Plantilla); }

// Both values are read from the box before leer_aparte is called, so the lambda touches no
// control. It can hold the name by reference because its result is awaited here. Database errors
// pass through to the callers, which run this inside their try blocks.
qint64 Ficha_Plantillas_Contratos::plantilla_elegida()
{
    const qint64 id = id_elegido(Combo_Plantilla);
    const QString nombre = Combo_Plantilla->currentText();
    return leer_aparte([id, &nombre]() -> qint64 {
        // The id is checked against the stored templates. If its template has been deleted in the
        // meantime, the search goes on by the name shown in the box.
        if (id > 0 && leer_plantilla(id)) return id;
        if (nombre.isEmpty()) return 0;
        const std::optional<Plantilla> p = buscar_plantilla(nombre);
        return p ? p->id : 0;
    });
}

void Ficha_Plantillas_Contratos::Combo_Plantilla_Click(int indice)
{
    // Unsaved changes go without a question, as the user chose another template.
    Text_Contrato->clear();
    Text_Contrato->setFocus();
    // Enabled before the index is tested, so both buttons also become available when the index is
    // negative, with an empty editor.
    Command_Eliminar->setEnabled(true);
    Command_Modificar->setEnabled(true);
    if (indice < 0) return;
    try {
        // The id is taken from the box here, when the lambda is created, and travels by value. If
        // the template no longer exists, the result is empty and the editor stays blank.
        const std::optional<Plantilla> p =
            leer_aparte([id = Combo_Plantilla->itemData(indice).toLongLong()] { return leer_plantilla(id); });
        if (p) leer_rtf(p->contenido, *Text_Contrato->document());
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Reading the RTF can leave the caret elsewhere; moving it to the start shows the contract
    // from its first line.
    Text_Contrato->moveCursor(QTextCursor::Start);
    Text_Contrato->setFocus();
}

void Ficha_Plantillas_Contratos::Combo_Campos_Click(int indice)
{
    if (indice < 0) return;
    // Typed in the format in force at the caret, so the marker stays in one piece.
    QTextCursor c = Text_Contrato->textCursor();
    // The spaces keep the marker from running into the words on either side. If text is selected,
    // the marker replaces it.
    c.insertText(QLatin1Char(' ') + marcador_contrato(Combo_Campos->itemText(indice)) + QLatin1Char(' '));
    Text_Contrato->setTextCursor(c);
    Text_Contrato->setFocus();
}

// Runs at every change of the box's text, so typing Arial applies "A", then "Ar" and so on until
// the full name stands. The focus is left in the box on purpose, or typing would break off after
// one letter.
void Ficha_Plantillas_Contratos::Combo_Letra_Change()
{
    const QString nombre = Combo_Letra->currentText();
    if (nombre.trimmed().isEmpty()) return; // no font by that name: the text keeps its own
    QTextCharFormat f;
    f.setFontFamilies(QStringList{nombre});
    // Merging changes just the property set in f: the selected text, or what is typed next when
    // nothing is selected, gets the new font and keeps its size, weight and colour.
    Text_Contrato->mergeCurrentCharFormat(f);
}

void Ficha_Plantillas_Contratos::Combo_Tamaño_Click(int indice)
{
    bool ok = false;
    const double puntos = Combo_Tamaño->itemText(indice).toDouble(&ok);
    if (!ok || puntos <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(puntos);
    Text_Contrato->mergeCurrentCharFormat(f);
}

void Ficha_Plantillas_Contratos::copiar()
{
    // With nothing selected, the clipboard keeps what it held.
    if (!Text_Contrato->textCursor().hasSelection()) return;
    Text_Contrato->copy();
}

void Ficha_Plantillas_Contratos::tbToolBar_ButtonClick(const QString& clave)
{
    // f starts empty and a format branch sets a single property in it, so the merge leaves the
    // rest of the formatting alone. The format in force is read once, before anything changes.
    QTextCharFormat f;
    const QTextCharFormat actual = Text_Contrato->currentCharFormat();
    if (clave == QLatin1String("Cortar")) {
        if (Text_Contrato->textCursor().hasSelection()) Text_Contrato->cut();
    } else if (clave == QLatin1String("Copiar")) {
        copiar();
    } else if (clave == QLatin1String("Pegar")) {
        Text_Contrato->pegar();
    } else if (clave == QLatin1String("Negrita")) {
        // The format at the caret decides for the whole selection: anything lighter than DemiBold
        // becomes bold, and DemiBold or heavier becomes normal.
        const bool negrita = actual.fontWeight() < QFont::DemiBold;
        f.setFontWeight(negrita ? QFont::Bold : QFont::Normal);
        Text_Contrato->mergeCurrentCharFormat(f);
        // The click has already toggled the button by itself. Setting the state again ties it to
        // the format just applied, even if the two had drifted apart.
        boton(clave)->setChecked(negrita);
    } else if (clave == QLatin1String("Cursiva")) {
        f.setFontItalic(!actual.fontItalic());
        Text_Contrato->mergeCurrentCharFormat(f);
        // actual is a copy from before the merge, so its negation is still the new state at this
        // point.
        boton(clave)->setChecked(!actual.fontItalic());
    } else if (clave == QLatin1String("Subrayado")) {
        f.setFontUnderline(!actual.fontUnderline());
        Text_Contrato->mergeCurrentCharFormat(f);
        boton(clave)->setChecked(!actual.fontUnderline());
    } else if (clave == QLatin1String("Alinear a la izquierda")) {
        justificar_rich(Text_Contrato, 1);
    } else if (clave == QLatin1String("Centrar")) {
        justificar_rich(Text_Contrato, 3);
    } else if (clave == QLatin1String("Alinear a la derecha")) {
        justificar_rich(Text_Contrato, 2);
    } else if (clave == QLatin1String("Justificar")) {
        justificar_rich(Text_Contrato, 4);
    } else if (clave == QLatin1String("ColorLetra")) {
        // Text that was never coloured has no foreground brush, and the dialog then starts from
        // black.
        const QColor inicial = actual.foreground().style() != Qt::NoBrush ? actual.foreground().color()
                                                                          : QColor(Qt::black);
        // Cancel changes nothing.
        if (const std::optional<QColor> color = dialogos().elegir_color(this, inicial)) {
            f.setForeground(*color);
            Text_Contrato->mergeCurrentCharFormat(f);
        }
    }
    // Reached after every key, a cancelled colour dialog included, so the user can go on typing at
    // once.
    Text_Contrato->setFocus();
}

void Ficha_Plantillas_Contratos::Command_Logotipo_Click()
{
    // Two results tell the failures apart: an empty path means that no logo was found, and a path
    // without readable picture data means that the file cannot be used.
    const auto [ruta, datos] = leer_logotipo_aparte();
    QImage img;
    if (datos.isEmpty() || !img.loadFromData(datos)) {
        mensaje(QStringLiteral("Ocurrió un Error ")
                    + (ruta.isEmpty() ? QStringLiteral("No se encuentra el fichero logotipo.jpg")
                                      : QStringLiteral("No se puede leer la imagen ") + ruta),
                Botones::Aceptar, Icono::Ninguno);
        return;
    }
    // Straight into the document, its bytes as they are: the clipboard stays the user's.
    const QString nombre = nombre_recurso_logotipo();
    Text_Contrato->document()->addResource(QTextDocument::ImageResource, QUrl(nombre), datos);
    QTextImageFormat f;
    f.setName(nombre);
    // Pictures wider than 400 are shrunk in proportion and smaller ones are not enlarged: 800 x
    // 300 gives a scale of 0.5 and is shown at 400 x 150, while one 300 wide keeps its size.
    const double escala = img.width() > 400 ? 400.0 / img.width() : 1.0;
    f.setWidth(img.width() * escala);
    f.setHeight(img.height() * escala);
    QTextCursor c = Text_Contrato->textCursor();
    c.insertImage(f);
    Text_Contrato->setTextCursor(c);
    Text_Contrato->setFocus();
}

void Ficha_Plantillas_Contratos::Command_Nueva_Click()
{
    const std::optional<QString> nombre = dialogos().pedir_texto(
        this, QStringLiteral("Nombre:"), QStringLiteral("Introduce el nombre para la nueva plantilla"), QString());
    // Cancelling gives no value and accepting an empty box gives an empty name; both end here
    // without a message.
    if (!nombre || nombre->isEmpty()) return;
    try {
        if (buscar_plantilla(*nombre)) {
            mensaje(QStringLiteral("Ya existe una plantilla con este nombre, deberá indicar otro nombre."),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
        // A picture counts as content, so a document holding just the logo is accepted.
        if (Text_Contrato->document()->isEmpty()) {
            mensaje(QStringLiteral("Para poder almacenar un contrato nuevo deberá escribir el contrato anteriormente."),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
        // The name is tested again as part of storing, since another user may have taken it after
        // the first check. Both cases give the same message.
        if (crear_plantilla(*nombre, escribir_rtf(*Text_Contrato->document()))
            == ResultadoCrearPlantilla::NombreRepetido) {
            mensaje(QStringLiteral("Ya existe una plantilla con este nombre, deberá indicar otro nombre."),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("La plantilla ha sido añadida correctamente."), Botones::Aceptar, Icono::Informacion);
    rellenar_plantillas();
}

void Ficha_Plantillas_Contratos::Command_Modificar_Click()
{
    try {
        const qint64 id = plantilla_elegida();
        const QString contenido = escribir_rtf(*Text_Contrato->document());
        // With id 0 the second half is not evaluated, so nothing is written. A save that returns
        // false gets the same message, asking the user to choose the template again.
        if (id == 0 || !guardar_aparte([&] { return modificar_plantilla(id, contenido); })) {
            mensaje(QStringLiteral(
                        "Imposible modificar la plantilla, vuelva a seleccionarla desde la lista desplegable."),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("La plantilla ha sido modificada."), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Plantillas_Contratos::Command_Eliminar_Click()
{
    try {
        const qint64 id = plantilla_elegida();
        // A name that matches no template ends here, before the question is asked.
        if (id == 0) return;
        // Anything but an explicit yes leaves the template in place.
        if (mensaje(QStringLiteral("¿Está seguro que desea eliminar esta plantilla? Perderá todos los contratos "
                                   "generados hasta el momento."),
                    Botones::SiNo)
            != Respuesta::Si)
            return;
        guardar_aparte([id] { return eliminar_plantilla(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("La plantilla y los contratos generados han sido eliminados."), Botones::Aceptar,
            Icono::Informacion);
    // The list is read again so that the deleted name goes, and the editor is emptied along with
    // it.
    rellenar_plantillas();
    Text_Contrato->clear();
}

void Ficha_Plantillas_Contratos::Command_Restaurar_Click()
{
    if (mensaje(QStringLiteral("¿Está seguro que desea restaurar? Perderá toda la información introducida."),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    // Both the entry and the text are reset because plantilla_elegida looks at both: a name left
    // in the box would still lead to its template. Stored templates are not touched.
    Combo_Plantilla->setCurrentIndex(-1);
    Combo_Plantilla->setEditText(QString());
    Text_Contrato->clear();
}

} // namespace velmora
