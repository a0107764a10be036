/*
 * Runs the screen that gathers receipts into a Norma 19 direct debit file for the bank. The
 * constructor builds and connects the controls, and cargar then fills them from remesas.ini and
 * today's choices of dates and months. Rows enter the grid from the chosen month or by hand
 * through a panel, and only the marked ones go into the file. Generating checks everything first,
 * then saves the changed settings and writes the file away from the window. The grid is the only
 * store of the receipts, and claves_leidas_ remembers the settings as last read or saved.
 */
#include "remittances/ficha_remesas_recibos.h"

#include "core/ancho_columnas.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/iban.h"
#include "data/ini.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_comunes.h"
#include "remittances/fichero_norma19.h"
#include "remittances/grid_remesa.h"
#include "remittances/remesas_datos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

const QString SECCION = QStringLiteral("Remesas de Recibos");
// A function and not a constant, so the data folder is asked for when the path is needed and not
// while the program's globals are being set up.
QString fichero_ini() { return ruta_datos(QStringLiteral("remesas.ini")); }

const QString AVISO_CUENTA = QStringLiteral(
    "El número de cuenta no es correcto. Debe tener 20 caractéres, sin guiones, ni puntos. Sólo números.");

} // namespace

Ficha_Remesas_Recibos::Ficha_Remesas_Recibos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Remesas_Recibos"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 10965, 6705);
    Label_Titulo = crear_titulo(c, QStringLiteral("Generar Remesa de Recibos (Norma 19)"), 10845, 60, 60);
    setWindowTitle(QStringLiteral("Velmora - ") + Label_Titulo->text());

    QFrame* p = marco(c, QStringLiteral("Frame_Presentador"), QStringLiteral("Datos del Presentador"), 60, 360, 5340,
                      1500);
    Nombre_Presentador = caja(p, QStringLiteral("Nombre_Presentador"), QStringLiteral("Nombre:"), 120, 330, 3800, 40);
    NIF_Presentador = caja(p, QStringLiteral("NIF_Presentador"), QStringLiteral("DNI / NIF:"), 120, 720, 1500, 9);
    Sufijo_Presentador = caja(p, QStringLiteral("Sufijo_Presentador"), QStringLiteral("Sufijo:"), 120, 1110, 700, 3);
    QFrame* o = marco(c, QStringLiteral("Frame_Ordenante"), QStringLiteral("Datos del Ordenante"), 5520, 360, 5385,
                      1890);
    Nombre_Ordenante = caja(o, QStringLiteral("Nombre_Ordenante"), QStringLiteral("Nombre:"), 120, 330, 3800, 40);
    Nif_Ordenante = caja(o, QStringLiteral("Nif_Ordenante"), QStringLiteral("DNI / NIF:"), 120, 720, 1500, 9);
    Sufijo_Ordenante = caja(o, QStringLiteral("Sufijo_Ordenante"), QStringLiteral("Sufijo:"), 120, 1110, 700, 3);
    Cuenta_Ordenante = caja(o, QStringLiteral("Cuenta_Ordenante"), QStringLiteral("Nº Cuenta:"), 120, 1500, 3000, 20);
    QFrame* b = marco(c, QStringLiteral("Frame_Banco"), QStringLiteral("Banco Receptor"), 60, 1920, 5340, 740);
    Text_Oficina = caja(b, QStringLiteral("Text_Oficina"), QStringLiteral("Entidad:"), 120, 330, 800, 4);
    Text_Entidad = caja(b, QStringLiteral("Text_Entidad"), QStringLiteral("Oficina:"), 2600, 330, 800, 4);
    QFrame* f = marco(c, QStringLiteral("Frame_Fechas"), QStringLiteral("Fechas"), 5520, 2310, 3300, 1100);
    Text_Fecha_Emision = caja(f, QStringLiteral("Text_Fecha_Emision"), QStringLiteral("Emisión:"), 120, 330, 1500, 10);
    Text_Fecha_Orden = caja(f, QStringLiteral("Text_Fecha_Orden"), QStringLiteral("Cargo:"), 120, 700, 1500, 10);
    // The extension's caption on two lines if need be, whole, above its box.
    QFrame* e = marco(c, QStringLiteral("Frame_Extension"), QStringLiteral("Extensión del fichero"), 8880, 2310, 2025,
                      1100);
    // The frame's caption is found by its object name; if no label has that name, the caption
    // simply stays on one line.
    if (auto* t = e->findChild<QLabel*>(QStringLiteral("Frame_Extension_Titulo"))) {
        t->setWordWrap(true);
        t->resize(t->width(), px(540));
    }
    Text_Extension = caja(e, QStringLiteral("Text_Extension"), QString(), -1180, 630, 900, 4);

    crear_etiqueta(c, QStringLiteral("Label_Text_0"), QStringLiteral("Cargar Recibos de Clientes Emitidos:"), 60, 2760,
                   3300, 255);
    crear_listas_mes(c, Combo_Mes, Combo_Año, 60, 3060);
    Command_Añadir = crear_boton(c, QStringLiteral("Command_Añadir"), QStringLiteral("Añadir"), 3240, 3030, 1300, 375);

    grid_recibos = crear_control<GridLista>(c, QStringLiteral("grid_recibos"), 60, 3480, 10845, 2600);
    // A click on the concept's header offers to change every concept: no sort.
    grid_recibos->ordenar_al_pulsar(false);
    colorear_grid(grid_recibos);
    Command_Generar = crear_boton(c, QStringLiteral("Command_Generar"), QStringLiteral("Generar"), 4530, 6180, 1900,
                                  420);
    poner_negrita(Command_Generar);
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 9300, 6180, 1600,
                                   420);
    ProgressBar1 = new QProgressBar(c);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    // There is nothing to print yet: generar enables the button once a file has been written.
    Command_Imprimir->setEnabled(false);

    // The panel for a receipt typed by hand comes from a shared builder. Its pointers are copied
    // into members so that anadir_recibo can read and clear the boxes.
    const PanelRecibo panel = crear_panel_recibo(c, 2565, 1005, false);
    Picture_Nuevo = panel.Picture_Nuevo;
    Picture_Cerrar = panel.Picture_Cerrar;
    Text_Nombre = panel.Text_Nombre;
    Text_Referencia = panel.Text_Referencia;
    Text_Cuenta_Cliente = panel.Text_Cuenta_Cliente;
    Text_Concepto_Cliente = panel.Text_Concepto_Cliente;
    Text_Importe = panel.Text_Importe;
    Command_Guardar = panel.Command_Guardar;

    // Month and year each reload the grid, since the receipts shown depend on both.
    al_escoger(Combo_Mes, this, [this](int) { cargar_recibos_mes(); });
    al_escoger(Combo_Año, this, [this](int) { cargar_recibos_mes(); });
    connect(grid_recibos, &GridLista::doble_pulsada, this, [this](int fila, int columna) {
        // A double click changes the mark only in the mark column; on any other column it does
        // nothing here. The account column is passed along with the notice about wrong account
        // numbers.
        if (columna == ColMarca) cambiar_marca(grid_recibos, fila, ColCuenta, AVISO_CUENTA, ColImporte);
    });
    // The signal comes for every column, and cambiar_conceptos itself ignores all but the concept.
    connect(grid_recibos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Ficha_Remesas_Recibos::cambiar_conceptos);
    connect(Command_Generar, &QPushButton::clicked, this, &Ficha_Remesas_Recibos::generar);
    connect(Command_Imprimir, &QPushButton::clicked, this, [this] {
        imprimir_recibos_marcados(grid_recibos, ListaRemesa::Norma19, ProgressBar1, Command_Imprimir, this);
    });
    connect(Command_Añadir, &QPushButton::clicked, this, [this] {
        Picture_Nuevo->show();
        // The panel lies over other controls of the same body, so it must be brought to the front
        // as well as shown.
        Picture_Nuevo->raise();
    });
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Remesas_Recibos::anadir_recibo);
    // On leaving the box, a short number is filled with zeros on the left up to nine characters:
    // "1234567L" becomes "01234567L". A longer text is not cut.
    for (CajaTexto* nif : {NIF_Presentador, Nif_Ordenante})
        connect(nif, &QLineEdit::editingFinished, this, [nif] { nif->setText(nif->text().rightJustified(9, u'0')); });
}

// Fills what the constructor only created: colours first, then the saved settings, the grid's
// columns, and last the dates and months.
void Ficha_Remesas_Recibos::cargar()
{
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* x : {Command_Añadir, Command_Generar, Command_Guardar, Command_Imprimir})
        pintar_control(x, g_paleta.color_resalte);
    pintar_control(Picture_Nuevo, g_paleta.color_resalte, QPalette::Window);
    leer_configuracion_remesa();
    configurar_grid_remesa();
    iniciar_fechas_y_meses(Text_Fecha_Emision, Text_Fecha_Orden, Combo_Mes, Combo_Año);
}

void Ficha_Remesas_Recibos::leer_configuracion_remesa()
{
    // Each entry gives the box, its key in the file and the value to use when there is none; only
    // the extension has such a value, ".q19".
    poner_claves_ini({{Nombre_Presentador, "Nombre_Presentador", {}},
                      {NIF_Presentador, "NIF_Presentador", {}},
                      {Sufijo_Presentador, "Sufijo_Presentador", {}},
                      {Nombre_Ordenante, "Nombre_Ordenante", {}},
                      {Nif_Ordenante, "NIF_Ordenante", {}},
                      {Sufijo_Ordenante, "Sufijo_Ordenante", {}},
                      {Cuenta_Ordenante, "Cuenta_Ordenante", {}},
                      {Text_Oficina, "Oficina", {}},
                      {Text_Entidad, "Entidad", {}},
                      {Text_Extension, "Extension", QStringLiteral(".q19")}},
                     SECCION, fichero_ini());
    // Taken from the boxes once they are filled, not from the file, so the default extension
    // counts as already read and is not saved as a change by the user.
    claves_leidas_ = claves_en_pantalla();
}

ClavesIni Ficha_Remesas_Recibos::claves_en_pantalla() const
{
    // The box captioned "Entidad:" is kept under Oficina and the other way round: the
    // keys carry the boxes' names, as older files have them.
    const std::pair<const char*, CajaTexto*> claves[] = {{"Nombre_Presentador", Nombre_Presentador},
                                                         {"NIF_Presentador", NIF_Presentador},
                                                         {"Sufijo_Presentador", Sufijo_Presentador},
                                                         {"Nombre_Ordenante", Nombre_Ordenante},
                                                         {"Nif_Ordenante", Nif_Ordenante},
                                                         {"Sufijo_Ordenante", Sufijo_Ordenante},
                                                         {"Cuenta_Ordenante", Cuenta_Ordenante},
                                                         {"Oficina", Text_Oficina},
                                                         {"Entidad", Text_Entidad},
                                                         {"Extension", Text_Extension}};
    // Both the snapshot and the values to save are made by this function, so the two lists have
    // the same keys in the same order and can be compared.
    ClavesIni r;
    for (const auto& [clave, caja] : claves) r.push_back({QString::fromLatin1(clave), caja->text()});
    return r;
}

void Ficha_Remesas_Recibos::configurar_grid_remesa()
{
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the shared function. The columns must be listed in the order of the Col
    // constants, since the rest of the screen reaches the cells through those.
    velmora::configurar_grid_remesa(grid_recibos,
                                    {{QStringLiteral("E"), 500},
                                     {QStringLiteral("Referencia"), 1400},
                                     {QStringLiteral("Nombre"), 2550},
                                     {QStringLiteral("Concepto"), 2450},
                                     {QStringLiteral("Nº Cuenta"), 2650},
                                     {QStringLiteral("Importe"), 870}},
                                    ColImporte, ColImporte);
    // A reference of twelve characters (a DNI and its zeros) reads whole.
    ensanchar_columna(grid_recibos, ColReferencia, QStringLiteral("00000000W000"));
}

void Ficha_Remesas_Recibos::cargar_recibos_mes()
{
    // Done before the month is looked at, so the columns are set up again even when no month is
    // chosen.
    configurar_grid_remesa();
    if (Combo_Mes->currentText().isEmpty()) return; // no receipt has an empty month
    const std::optional<int> sin_dni = llenar_grid_remesa(grid_recibos, Combo_Mes->currentText(),
                                                          Combo_Año->currentText(), [](const QString& c) {
                                                              // A Spanish IBAN holds the 20-digit account the file
                                                              // needs.
                                                              const QString iban = cuenta_de_iban(c);
                                                              // A Spanish IBAN is "ES", two check digits and the
                                                              // 20 digits of the account, 24 characters in all.
                                                              // When cuenta_de_iban finds no such account, the
                                                              // stored text is kept, so the user can see what is
                                                              // there.
                                                              const QString cuenta = iban.isEmpty() ? c : iban;
                                                              // The second value tells whether the account fits
                                                              // the file: exactly 20 characters give true, while
                                                              // 19 or an empty account give false.
                                                              return std::pair{cuenta, cuenta.size() == 20};
                                                          });
    // The count is optional: neither an absent count nor 0 brings up a message.
    if (sin_dni && *sin_dni > 0) mensaje(mensaje_sin_dni(*sin_dni), Botones::Aceptar, Icono::Ninguno);
}

void Ficha_Remesas_Recibos::cambiar_conceptos(int columna)
{
    // Connected to the whole header, so a click on any other column must end here without a
    // question.
    if (columna != ColConcepto) return;
    if (mensaje(QStringLiteral("¿Desea modificar todos los conceptos?"), Botones::SiNo, Icono::Ninguno)
        != Respuesta::Si)
        return;
    const auto concepto = dialogos().pedir_texto(this, QStringLiteral("Concepto"),
                                                 QStringLiteral("Indique el concepto:"), QString());
    // Cancelled or left empty: the concepts stay as they are.
    if (!concepto || concepto->isEmpty()) return;
    // Rows without any mark are passed over. The rest take the new concept whichever mark they
    // carry, so a receipt left out for now changes too.
    for (int f = 0; f < grid_recibos->filas(); ++f)
        if (marca(grid_recibos, f) != Marca::Ninguna) poner_texto(grid_recibos, f, ColConcepto, *concepto);
}

// Checks the panel's boxes, copies them into a new marked row and closes the panel. On an error
// the panel stays open with its text, so the user can correct it.
void Ficha_Remesas_Recibos::anadir_recibo()
{
    QString error = comprobar_recibo_a_mano(Text_Nombre->text(), Text_Referencia->text(), Text_Concepto_Cliente->text(),
                                            Text_Importe->text());
    // The account is looked at only when the shared check has passed, so the user gets one message
    // at a time. Unlike the rows loaded by month, an IBAN is not converted here: the box must hold
    // the 20 characters themselves.
    if (error.isEmpty() && Text_Cuenta_Cliente->text().size() != 20)
        error = QStringLiteral("Indíque el número de cuenta, sin espacios, ni guiones ni puntos. Sólo los números");
    if (!error.isEmpty()) {
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    const int fila = fila_nueva(grid_recibos);
    // Marked from the start, so the receipt goes into the file without a further click.
    poner_marca(grid_recibos, fila, Marca::Si);
    poner_texto(grid_recibos, fila, ColReferencia, Text_Referencia->text());
    poner_texto(grid_recibos, fila, ColNombre, Text_Nombre->text());
    poner_texto(grid_recibos, fila, ColConcepto, Text_Concepto_Cliente->text());
    poner_texto(grid_recibos, fila, ColCuenta, Text_Cuenta_Cliente->text());
    poner_texto(grid_recibos, fila, ColImporte, Text_Importe->text());
    mensaje(QStringLiteral("La información ha sido añadida"), Botones::Aceptar, Icono::Informacion);
    // Cleared only after the row has its copies, leaving the panel empty for the next receipt.
    for (CajaTexto* x : {Text_Nombre, Text_Referencia, Text_Cuenta_Cliente, Text_Concepto_Cliente, Text_Importe})
        x->clear();
    Picture_Nuevo->hide();
    // This setting is shared through g_comun, so it is put back to 0 before the sort is requested
    // instead of keeping what another list left in it.
    g_comun.sentido_orden = 0;
    // The sort may move the new row, so `fila` must not be used after this point.
    grid_recibos->ordenar_por(ColImporte);
}

// Works in three stages: copy the boxes and marked rows into plain data, check that data, then
// save and write it. Nothing is written while a check fails.
void Ficha_Remesas_Recibos::generar()
{
    DatosNorma19 d;
    d.nombre_presentador = Nombre_Presentador->texto_mostrado();
    d.nif_presentador = NIF_Presentador->texto_mostrado();
    d.sufijo_presentador = Sufijo_Presentador->texto_mostrado();
    d.nombre_ordenante = Nombre_Ordenante->texto_mostrado();
    d.nif_ordenante = Nif_Ordenante->texto_mostrado();
    d.sufijo_ordenante = Sufijo_Ordenante->texto_mostrado();
    d.cuenta_ordenante = Cuenta_Ordenante->texto_mostrado();
    // The box named Text_Oficina is the one captioned "Entidad:", so it supplies the bank's code
    // and Text_Entidad the branch. Matching them by name would swap the two codes in the file.
    d.entidad_receptora = Text_Oficina->texto_mostrado();
    d.oficina_receptora = Text_Entidad->texto_mostrado();
    d.fecha_emision = leer_fecha(Text_Fecha_Emision->text());
    d.fecha_cargo = leer_fecha(Text_Fecha_Orden->text());
    d.extension = Text_Extension->texto_mostrado();
    QVector<AdeudoNorma19> adeudos;
    // filas_marcadas sets this besides returning the rows to include, and it is judged below after
    // the other checks.
    bool fila_sin_marca = false;
    for (const int f : filas_marcadas(grid_recibos, fila_sin_marca)) {
        // The order of the cells here must follow the fields of AdeudoNorma19, as they are filled
        // by position. All of them are text, so a swap would still compile.
        adeudos.push_back({texto_celda(grid_recibos, f, ColReferencia), texto_celda(grid_recibos, f, ColNombre),
                           texto_celda(grid_recibos, f, ColConcepto), texto_celda(grid_recibos, f, ColCuenta),
                           texto_celda(grid_recibos, f, ColImporte)});
    }
    QString error = comprobar_norma19(d, adeudos);
    // Raised only when comprobar_norma19 found nothing, so its more specific message comes first.
    if (error.isEmpty() && fila_sin_marca) error = mensaje_sin_recibos();
    if (!error.isEmpty()) {
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    // The settings and the file are written beside the windows, under the loading window.
    // Only the boxes the user changed: a key left alone keeps its line, and another
    // workstation's change to it stands.
    const ClavesIni claves = claves_en_pantalla();
    // From here the work uses copies alone and reads no control, because Qt allows widgets to be
    // used only from the main thread.
    const ClavesIni leidas = claves_leidas_;
    const QString ini = fichero_ini();
    // The work fills this and the flag below by reference, so both must outlive it; they are read
    // only after trabajo_aparte has returned.
    FicheroRemesa r;
    bool ajustes_escritos = false;
    try {
        trabajo_aparte(QStringLiteral("Generando la remesa ..."), [&](AvanceTrabajo&) {
            // The settings go first, so they are kept even if the bank file then fails and the
            // user need not type them again.
            escribir_ini_cambiadas(SECCION, leidas, claves, ini);
            // Reached only if the settings were written without an exception, which lets the code
            // below tell a failure there from one in the bank file.
            ajustes_escritos = true;
            r = escribir_fichero_norma19(d, adeudos);
        });
    } catch (const ErrorBD& e) {
        // A database error is put where the file's own errors arrive, so a single message below
        // serves both.
        r.error = e.descripcion();
    }
    // The saved values become the new point of comparison, even when the file failed. If saving
    // the settings failed, the old snapshot stays and the next attempt still sees the changes. For
    // example, a Sufijo changed from 000 to 001 is saved once, and a second click on Generar does
    // not write it again.
    if (ajustes_escritos) claves_leidas_ = claves;
    if (!r.error.isEmpty()) {
        mensaje(QStringLiteral("Ocurrió un Error: ") + r.error, Botones::Aceptar, Icono::Critico);
        return;
    }
    mensaje(QStringLiteral("Ha sido creado el fichero con la remesa en: ") + QDir::toNativeSeparators(r.ruta),
            Botones::Aceptar, Icono::Informacion);
    // Printing becomes available only here, after the file exists; every failure above returns
    // before this line.
    Command_Imprimir->setEnabled(true);
}

} // namespace velmora
