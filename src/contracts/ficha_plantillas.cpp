/*
 * Creates, edits and deletes the word-processor templates for receipts, and can make one the
 * default for clients or for owners. The screen has two states: creating, with a free title and
 * Command_Guardar, and working on a listed template, with the title locked and the other three
 * buttons shown. A double click in the list enters the second state and Command_Nuevo_Click goes
 * back to the first. File work runs in tasks that return a small result, and the handlers show the
 * messages from it afterwards. Once a template is made or found, abrir_campos passes its path to
 * Ficha_Word.
 */
#include "contracts/ficha_plantillas.h"

#include "contracts/contratos_servicios.h"
#include "contracts/documento_contrato.h"
#include "contracts/ficha_word.h"
#include "contracts/recibos_word.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/traspasos_contratos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

// Must not be one of QUIENES, so that quien_valido refuses the combo while it still shows this
// prompt.
const QString SELECCIONA = QStringLiteral("Selecciona ...");
// These words are the combo's entries, the values quien_valido accepts and the keys handed to
// generar_fichero_ini_plantilla. Changing one here changes the key that is written, which the
// receipt screens must then read too.
const QStringList QUIENES = {QStringLiteral("Clientes"), QStringLiteral("Propietarios")};

} // namespace

Ficha_Plantillas::Ficha_Plantillas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Plantillas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 9480, 4560);
    Label_Titulo = crear_titulo(c, QStringLiteral("Crear Plantillas"), 9450);

    Frame_List = crear_control<QGroupBox>(c, QStringLiteral("Frame_List"), 120, 360, 3420, 4080);
    Frame_List->setTitle(QStringLiteral("Listado de Plantillas"));
    List_Plantillas = crear_control<QListWidget>(Frame_List, QStringLiteral("List_Plantillas"), 120, 300, 3180, 3660);
    // Keeps the names in the order in which plantillas_word returns them.
    List_Plantillas->setSortingEnabled(false);

    Frame_Plantillas = crear_control<QGroupBox>(c, QStringLiteral("Frame_Plantillas"), 3660, 360, 5700, 4080);
    Frame_Plantillas->setTitle(QStringLiteral("Plantillas"));
    Label1 =
        crear_etiqueta(Frame_Plantillas, QStringLiteral("Label1"),
                       QStringLiteral("Esta función le permite personalizar los recibos. Indique un titulo, y pulse "
                                      "sobre Crear Plantilla. El sistema ejecutará Microsoft Word con un modelo de "
                                      "plantilla, listo para ser personalizado."),
                       120, 300, 5460, 900);
    Label1->setWordWrap(true);
    crear_etiqueta(Frame_Plantillas, QStringLiteral("Label_Text_Titulo"), QStringLiteral("Titulo:"), 120, 1380, 700,
                   285);
    Text_Titulo = crear_control<CajaTexto>(Frame_Plantillas, QStringLiteral("Text_Titulo"), 840, 1335, 4740, 315);
    poner_tope(Text_Titulo, 96);
    Label_Ejemplo = crear_etiqueta(Frame_Plantillas, QStringLiteral("Label_Ejemplo"),
                                   QStringLiteral("Ej: Recibo - Clientes"), 840, 1710, 4740, 255);
    Check_Predeterminada = crear_casilla(Frame_Plantillas, QStringLiteral("Check_Predeterminada"),
                                         QStringLiteral("Utilizar esta plantilla como predeterminada, para los:"), 120,
                                         2220, 5460, 285);
    Combo_Plantillas = crear_control<Desplegable>(Frame_Plantillas, QStringLiteral("Combo_Plantillas"), 840, 2580, 2700,
                                                  315);
    // Editable so that the prompt can be shown without being an entry. The user can type here as
    // well, which is why quien_valido checks the text.
    Combo_Plantillas->setEditable(true);

    Command_Guardar = crear_boton(Frame_Plantillas, QStringLiteral("Command_Guardar"),
                                  QStringLiteral("Crear Plantilla"), 120, 3420, 1500, 420);
    Command_Nuevo = crear_boton(Frame_Plantillas, QStringLiteral("Command_Nuevo"), QStringLiteral("Nuevo"), 1740, 3420,
                                1200, 420);
    Command_Modificar = crear_boton(Frame_Plantillas, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"),
                                    3060, 3420, 1200, 420);
    Command_Eliminar = crear_boton(Frame_Plantillas, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"),
                                   4380, 3420, 1200, 420);

    // textEdited is sent for the user's typing and not for setText, so the correction in
    // Text_Titulo_Change does not call itself, and a title loaded from the list is not altered.
    connect(Text_Titulo, &QLineEdit::textEdited, this, [this] { Text_Titulo_Change(); });
    connect(List_Plantillas, &QListWidget::itemDoubleClicked, this, &Ficha_Plantillas::List_Plantillas_DblClick);
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Plantillas::Command_Nuevo_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Plantillas::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Plantillas::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Plantillas::Command_Eliminar_Click);
}

void Ficha_Plantillas::cargar()
{
    setWindowTitle(QStringLiteral("Velmora - ") + Label_Titulo->text());
    // The list type is written out because the pointers are of different classes, and a plain
    // braced list could not deduce a common one.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_List, Frame_Plantillas, Check_Predeterminada, Command_Nuevo})
        colorear_fondo(w, g_paleta.color_fondo);
    colorear_fondo(Command_Guardar, g_paleta.color_resalte);
    colorear_fondo(Command_Modificar, g_paleta.color_resalte);
    colorear_fondo(Command_Eliminar, g_paleta.color_borrar);
    // The list shows the folder as it was on opening, listed beside the windows.
    List_Plantillas->addItems(leer_aparte([] { return plantillas_word(); }));
    Combo_Plantillas->addItems(QUIENES);
    // Set after the entries are added, since an empty combo selects its first entry when filled
    // and would show "Clientes" as if it had been chosen.
    Combo_Plantillas->setEditText(SELECCIONA);
    // The screen opens in the creating state, with only Command_Guardar on view.
    Command_Nuevo->hide();
    Command_Modificar->hide();
    Command_Eliminar->hide();
}

void Ficha_Plantillas::Text_Titulo_Change()
{
    // What a file name cannot hold shows as "-" at once; blanks being typed stay (the
    // name is cleaned whole when the file is made).
    QString limpio = Text_Titulo->text();
    // Each forbidden character is replaced by exactly one "-", so the length does not change:
    // "Recibo: A/B" becomes "Recibo- A-B".
    for (const QChar c : QStringLiteral("\\/:?\"<>|")) limpio.replace(c, u'-');
    // With nothing to correct the box is left alone, cursor included.
    if (limpio == Text_Titulo->text()) return;
    // setText moves the cursor to the end. The position is saved and put back so that typing in
    // the middle of a title goes on from the same place.
    const int cursor = Text_Titulo->cursorPosition();
    Text_Titulo->setText(limpio);
    Text_Titulo->setCursorPosition(qMin(cursor, int(limpio.size())));
}

void Ficha_Plantillas::List_Plantillas_DblClick(QListWidgetItem* item)
{
    if (!item) return;
    Text_Titulo->setText(item->text());
    // Command_Modificar_Click and Command_Eliminar_Click find the file by this text, so it must
    // stay exactly as listed while they can be used.
    Text_Titulo->setEnabled(false);
    Command_Nuevo->show();
    Command_Modificar->show();
    Command_Eliminar->show();
    Command_Guardar->hide();
}

// Returns to the creating state, both from its button and after a deletion. The default box and
// its combo keep their values.
void Ficha_Plantillas::Command_Nuevo_Click()
{
    Text_Titulo->setEnabled(true);
    Text_Titulo->clear();
    Command_Nuevo->hide();
    Command_Modificar->hide();
    Command_Eliminar->hide();
    Command_Guardar->show();
}

// Shows the message itself, so callers only have to return on false. The comparison is exact:
// "Clientes" passes, while "clientes" or the prompt does not.
bool Ficha_Plantillas::quien_valido()
{
    if (QUIENES.contains(Combo_Plantillas->currentText())) return true;
    // Only the two keys that the receipt screens read are written.
    mensaje(QStringLiteral("Despliege el menú, para seleccionar a quien se le asigna la plantilla predeterminada"),
            Botones::Aceptar, Icono::Critico);
    return false;
}

void Ficha_Plantillas::abrir_campos(const QString& ruta)
{
    // Ficha_Word is opened without arguments, so the path has to be in the shared value before it
    // is shown.
    g_contratos.ruta_plantilla_word = ruta;
    mostrar_pantalla<Ficha_Word>(this);
}

void Ficha_Plantillas::Command_Guardar_Click()
{
    // Trimmed first, so a title made only of blanks counts as empty.
    const QString titulo = Text_Titulo->text().trimmed();
    if (titulo.isEmpty()) {
        mensaje(QStringLiteral("Debe indicar un titulo para la plantilla"), Botones::Aceptar, Icono::Critico);
        return;
    }
    const bool predeterminada = Check_Predeterminada->isChecked();
    // Checked before any file is made, so a refused choice leaves no new template behind. Without
    // the tick the combo's text does not matter.
    if (predeterminada && !quien_valido()) return;
    const QString quien = Combo_Plantillas->currentText();
    // The template is made, and named the default once it exists, beside the windows.
    const PlantillaCreada p = guardar_aparte([&titulo, predeterminada, &quien] {
        PlantillaCreada p = crear_plantilla_word(titulo);
        // A repeated or failed template never becomes the default. Only the file name is stored,
        // without its folder: a path ending in "plantillas/Recibo.docx" gives "Recibo.docx".
        if (p.estado == PlantillaCreada::Creada && predeterminada)
            generar_fichero_ini_plantilla(quien, QFileInfo(p.ruta).fileName());
        return p;
    });
    // Only Creada goes on to the fields screen. The other two states return with the title still
    // in its box, so the user can change it and try again.
    switch (p.estado) {
    case PlantillaCreada::Repetida:
        mensaje(QStringLiteral("Ya existe una plantilla, con el mismo nombre. Deberá indicar otro nombre, para poder "
                               "almacenarla"),
                Botones::Aceptar, Icono::Critico);
        return;
    case PlantillaCreada::Fallo:
        mensaje(QStringLiteral("Ocurrió un Error ") + p.error, Botones::Aceptar, Icono::Ninguno);
        return;
    case PlantillaCreada::Creada: break;
    }
    abrir_campos(p.ruta);
}

void Ficha_Plantillas::Command_Modificar_Click()
{
    // Taken as it stands, without trimming, because it has to match a listed name.
    const QString titulo = Text_Titulo->text();
    const bool predeterminada = Check_Predeterminada->isChecked();
    if (predeterminada && !quien_valido()) return;
    const QString quien = Combo_Plantillas->currentText();
    // Found, and named the default, beside the windows.
    const QString ruta = guardar_aparte([&titulo, predeterminada, &quien] {
        const QString ruta = ruta_plantilla_listada(titulo);
        // The default changes only if the template is still there; an empty path leaves the
        // present default as it was.
        if (!ruta.isEmpty() && predeterminada) generar_fichero_ini_plantilla(quien, QFileInfo(ruta).fileName());
        return ruta;
    });
    // The list dates from the opening of the screen, so a name in it may no longer have a file.
    if (ruta.isEmpty()) {
        mensaje(QStringLiteral("Ocurrió un Error No se encuentra la plantilla ") + titulo, Botones::Aceptar,
                Icono::Ninguno);
        return;
    }
    abrir_campos(ruta);
}

void Ficha_Plantillas::Command_Eliminar_Click()
{
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar la plantilla? No podrá recuperarla en un futuro."),
                Botones::SiNo, Icono::Ninguno)
        != Respuesta::Si)
        return;
    const QString titulo = Text_Titulo->text();
    // Carries the outcome from the task to the messages. Its initial values, not open, nothing
    // left and no error, mean that the template is gone.
    struct Borrada {
        bool abierta = false, queda = false;
        QString error;
    };
    // Found and removed beside the windows.
    const Borrada b = guardar_aparte([&titulo] {
        Borrada b;
        const QString ruta = ruta_plantilla_listada(titulo);
        // A file that has already disappeared returns the initial values and is reported as
        // deleted, since the result the user wanted is in place.
        if (ruta.isEmpty()) return b;
        // Open in the word processor (here or on another workstation), as Windows would refuse it.
        b.abierta = abierto_en_procesador(ruta);
        if (b.abierta) return b;
        b.error = borrar_fichero(ruta);
        // Whether the file is still there is checked on its own, as this and not the error text
        // decides if the deletion counts.
        b.queda = existe_ruta(ruta);
        return b;
    });
    if (b.abierta) {
        mensaje(QStringLiteral("Ocurrió un Error:La plantilla está abierta en el procesador de textos; ciérrela y "
                               "vuelva a intentarlo."),
                Botones::Aceptar, Icono::Ninguno);
        return;
    }
    // An error is shown in either case, but only a file that remains stops here. If there was an
    // error and the file is gone all the same, the deletion message follows.
    if (!b.error.isEmpty()) mensaje(b.error, Botones::Aceptar, Icono::Ninguno);
    if (b.queda) return;
    mensaje(QStringLiteral("La plantilla ha sido eliminada"), Botones::Aceptar, Icono::Informacion);
    // The title in the box no longer has a template, so the screen goes back to creating with an
    // empty one.
    Command_Nuevo_Click();
}

} // namespace velmora
