/*
 * Lets the user gather a month's client receipts in a grid, mark the ones to collect and write
 * them to a SEPA direct debit file. Loading the screen restores the presenter and creditor
 * settings and fills the month lists; activating it reads the receipts of the chosen month. The
 * grid is the working store from then on: rows typed by hand join it, and generating, printing and
 * exporting work from its rows. Generating checks the data, saves the changed settings, writes the
 * file and then offers to mark the receipts as paid. The settings as last read or saved are kept,
 * so that only differences are written.
 */
#include "remittances/ficha_remesas_sepa.h"

#include "client_receipts/recibos_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/hoja_calculo.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/cp1252.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/iban.h"
#include "data/ini.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_recibos.h"
#include "remittances/fichero_sepa.h"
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
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <optional>

namespace velmora {

namespace {

const QString SECCION = QStringLiteral("Remesas de Recibos");
// A function, not a constant, so the path is worked out on each call and not while static objects
// are being initialised.
QString fichero_ini() { return ruta_datos(QStringLiteral("remesas_SEPA.ini")); }

// The 24 here goes with the length test in cargar_recibos_mes; change both together.
const QString AVISO_CUENTA =
    QStringLiteral("El número de cuenta no es correcto. Debe tener 24 caractéres (IBAN), sin guiones, ni puntos.");
// Shown in Texto_Ayuda from cargar onwards, and replaced only when mostrar_ayuda finds a help
// document that it can read as text.
const QString AYUDA_NO_ENCONTRADA = QStringLiteral(
    "No se ha podido encontrar el archivo de ayuda. Compruebe que el archivo \"Ayuda_SEPA.doc\" existe en la "
    "carpeta C:\\Brivano\\ (ruta de instalación del software por defecto). Si ha instalado el programa en otra "
    "ruta, deberá acceder a ella para comprobar si el archivo existe.");

} // namespace

// Builds the controls and connects them, but reads no data: settings, dates and month lists come
// in cargar, and receipts in activar or when a month or year is picked.
Ficha_Remesas_SEPA::Ficha_Remesas_SEPA(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Remesas_SEPA"));
    QWidget* cuerpo = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 14655, 8100);
    Label_Titulo = crear_titulo(cuerpo, QStringLiteral("Generar Fichero SEPA - XML"), 14535, 60, 60);
    setWindowTitle(QStringLiteral("Velmora - ") + Label_Titulo->text());
    Picture_Informacion = crear_control<QToolButton>(cuerpo, QStringLiteral("Picture_Informacion"), 14100, 0, 420, 360);
    Picture_Informacion->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Picture_Informacion->setToolTip(QStringLiteral("Acerca de SEPA"));

    // Frame_Datos_SEPA and Frame_SEPA cover the same area of the window, so one must be hidden
    // while the other shows. mostrar_ayuda and Command_Cerrar do the swap.
    Frame_Datos_SEPA = crear_control<QFrame>(cuerpo, QStringLiteral("Frame_Datos_SEPA"), 0, 400, 14655, 7700);
    Frame_SEPA = marco(cuerpo, QStringLiteral("Frame_SEPA"), QStringLiteral("Acerca de SEPA"), 60, 400, 14535, 7650);
    Frame_SEPA->hide();
    Texto_Ayuda = crear_control<CajaFormato>(Frame_SEPA, QStringLiteral("Texto_Ayuda"), 120, 360, 14295, 6600);
    Texto_Ayuda->setReadOnly(true);
    Command_Cerrar = crear_boton(Frame_SEPA, QStringLiteral("Command_Cerrar"), QStringLiteral("Cerrar Ayuda"), 6300,
                                 7080, 1900, 390);

    QWidget* d = Frame_Datos_SEPA;
    QFrame* p = marco(d, QStringLiteral("Frame_Presentador"), QStringLiteral("Datos del Presentador"), 60, 0, 7200,
                      1500);
    Nombre_Presentador = caja(p, QStringLiteral("Nombre_Presentador"), QStringLiteral("Nombre:"), 120, 330, 5600, 40);
    Text_Identificador = caja(p, QStringLiteral("Text_Identificador"), QStringLiteral("Identificador:"), 120, 720, 5600,
                              35);
    Text_TipoAdeudos = caja(p, QStringLiteral("Text_TipoAdeudos"), QStringLiteral("Tipo Adeudos:"), 120, 1110, 1200, 5);
    QFrame* o = marco(d, QStringLiteral("Frame_Ordenante"), QStringLiteral("Datos del Acreedor"), 7380, 0, 7215, 2300);
    Nombre_Acreedor = caja(o, QStringLiteral("Nombre_Acreedor"), QStringLiteral("Nombre:"), 120, 330, 5600, 40);
    Pais_Acreedor = caja(o, QStringLiteral("Pais_Acreedor"), QStringLiteral("País:"), 120, 720, 800, 3);
    IBAN_Acreedor = caja(o, QStringLiteral("IBAN_Acreedor"), QStringLiteral("IBAN:"), 120, 1110, 4000, 24);
    BIC_Acreedor = caja(o, QStringLiteral("BIC_Acreedor"), QStringLiteral("BIC:"), 120, 1500, 2400, 24);
    // These two boxes stay hidden but still hold settings: leer_configuracion_sepa fills them and
    // claves_en_pantalla reads them back, so they must exist even though the user does not see
    // them.
    Direccion_Acreedor = caja(o, QStringLiteral("Direccion_Acreedor"), QString(), 120, 1890, 2000, 255);
    Poblacion_Acreedor = caja(o, QStringLiteral("Poblacion_Acreedor"), QString(), 2200, 1890, 2000, 255);
    Direccion_Acreedor->hide();
    Poblacion_Acreedor->hide();
    QFrame* f = marco(d, QStringLiteral("Frame_Fechas"), QStringLiteral("Fechas"), 60, 1560, 7200, 740);
    Text_Fecha_Emision = caja(f, QStringLiteral("Text_Fecha_Emision"), QStringLiteral("Emisión:"), 120, 330, 1500, 10);
    Text_Fecha_Orden = caja(f, QStringLiteral("Text_Fecha_Orden"), QStringLiteral("Cargo:"), 3600, 330, 1500, 10);
    // A hidden frame whose two boxes carry the file's header text and ISO value from the settings
    // to generar. Hiding the frame hides both boxes, so their position and size do not matter.
    QFrame* cab = marco(d, QStringLiteral("Frame_Cabecera"), QStringLiteral("Cabecera Archivo XML"), 0, 0, 100, 100);
    Text_Encoding = caja(cab, QStringLiteral("Text_Encoding"), QString(), 0, 0, 100, 255);
    Text_ISO = caja(cab, QStringLiteral("Text_ISO"), QString(), 0, 0, 100, 255);
    cab->hide();

    crear_etiqueta(d, QStringLiteral("Label_Text_0"), QStringLiteral("Cargar Recibos de Clientes Emitidos:"), 60, 2460,
                   3900, 255);
    crear_listas_mes(d, Combo_Mes, Combo_Año, 4125, 2400);
    Command_Añadir = crear_boton(d, QStringLiteral("Command_Añadir"), QStringLiteral("Añadir"), 7300, 2370, 1300, 375);

    grid_recibos = crear_control<GridLista>(d, QStringLiteral("grid_recibos"), 60, 2850, 14535, 4200);
    colorear_grid(grid_recibos);

    Label_Total_Recibos = crear_etiqueta(d, QStringLiteral("Label_Total_Recibos"), QStringLiteral("Nº de Recibos:"), 60,
                                         7200, 3000, 255);
    poner_negrita(Label_Total_Recibos);
    Label_Total_Recibos->hide();
    Command_Generar = crear_boton(d, QStringLiteral("Command_Generar"), QStringLiteral("Generar"), 6400, 7140, 1900,
                                  420);
    poner_negrita(Command_Generar);
    Command_Exportar = crear_boton(d, QStringLiteral("Command_Exportar"), QStringLiteral("Exportar"), 12900, 7140, 1600,
                                   420);
    // Stays disabled until a month has been read or a receipt has been added by hand.
    Command_Exportar->setEnabled(false);
    Command_Imprimir = crear_boton(d, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 11220, 7140, 1600,
                                   420);
    ProgressBar1 = new QProgressBar(d);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();

    // The helper creates the entry panel and its boxes; the pointers are copied to members because
    // anadir_recibo and the BIC lookup below work on them.
    const PanelRecibo panel = crear_panel_recibo(d, 4365, 2450, true);
    Picture_Nuevo = panel.Picture_Nuevo;
    Picture_Cerrar = panel.Picture_Cerrar;
    Text_Nombre = panel.Text_Nombre;
    Text_Referencia = panel.Text_Referencia;
    Text_Cuenta_Cliente = panel.Text_Cuenta_Cliente;
    Text_BIC = panel.Text_BIC;
    Text_Concepto_Cliente = panel.Text_Concepto_Cliente;
    Text_Importe = panel.Text_Importe;
    Command_Guardar = panel.Command_Guardar;

    connect(Picture_Informacion, &QToolButton::clicked, this, &Ficha_Remesas_SEPA::mostrar_ayuda);
    connect(Command_Cerrar, &QPushButton::clicked, this, [this] {
        Frame_SEPA->hide();
        Frame_Datos_SEPA->show();
    });
    // Picking from either list reads the receipts without comparing with mes_cargado_ and
    // anio_cargado_, unlike activar, which reads only when one of them differs.
    al_escoger(Combo_Mes, this, [this](int) { cargar_recibos_mes(); });
    al_escoger(Combo_Año, this, [this](int) { cargar_recibos_mes(); });
    connect(grid_recibos, &GridLista::doble_pulsada, this, [this](int fila, int columna) {
        // Only a double click on the mark column changes a mark. The account column and its
        // warning go along so that cambiar_marca can refuse a row by its account.
        if (columna == ColMarca) cambiar_marca(grid_recibos, fila, ColCuenta, AVISO_CUENTA, ColImporte);
    });
    connect(Command_Generar, &QPushButton::clicked, this, &Ficha_Remesas_SEPA::generar);
    connect(Command_Exportar, &QPushButton::clicked, this, &Ficha_Remesas_SEPA::exportar);
    connect(Command_Imprimir, &QPushButton::clicked, this, [this] {
        imprimir_recibos_marcados(grid_recibos, ListaRemesa::Sepa, ProgressBar1, Command_Imprimir, this);
    });
    connect(Command_Añadir, &QPushButton::clicked, this, [this] {
        Picture_Nuevo->show();
        Picture_Nuevo->raise();
    });
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Remesas_SEPA::anadir_recibo);
    connect(IBAN_Acreedor, &QLineEdit::editingFinished, this, [this] {
        // The BIC is worked out from the IBAN only while its box is empty, so one typed by the
        // user or read from the settings is not overwritten. Correcting the IBAN later therefore
        // leaves the BIC as it was.
        if (IBAN_Acreedor->text().size() == 24 && BIC_Acreedor->text().isEmpty())
            BIC_Acreedor->setText(sacar_bic(IBAN_Acreedor->text()));
    });
    connect(Text_Cuenta_Cliente, &QLineEdit::editingFinished, this, [this] {
        // The length is tested on the cleaned account, so separators that limpiar_cuenta removes
        // do not count towards the 24. The box keeps what was typed until anadir_recibo puts the
        // cleaned text in it.
        const QString cuenta = limpiar_cuenta(Text_Cuenta_Cliente->text());
        if (cuenta.size() == 24 && Text_BIC->text().isEmpty()) Text_BIC->setText(sacar_bic(cuenta));
    });
}

// Prepares the screen without reading receipts. iniciar_fechas_y_meses has to run before activar,
// which takes the month and year to read from the two lists.
void Ficha_Remesas_SEPA::cargar()
{
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* b : {Command_Añadir, Command_Generar, Command_Guardar}) pintar_control(b, g_paleta.color_resalte);
    pintar_control(Picture_Nuevo, g_paleta.color_fila_impar, QPalette::Window);
    pintar_control(Command_Imprimir, g_paleta.color_fila_impar);
    pintar_control(Command_Cerrar, g_paleta.color_borrar);
    Texto_Ayuda->setPlainText(AYUDA_NO_ENCONTRADA);
    Texto_Ayuda->setFont(letra(QStringLiteral("Courier New"), 9));
    leer_configuracion_sepa();
    configurar_grid();
    iniciar_fechas_y_meses(Text_Fecha_Emision, Text_Fecha_Orden, Combo_Mes, Combo_Año);
}

// The first activation may take over the month shown in the client receipts panel and offer the
// help; later ones only compare the lists with what is loaded. If March is loaded and both lists
// still show the same month and year, nothing is read and the user's marks survive.
void Ficha_Remesas_SEPA::activar()
{
    if (!cargado_una_vez_) {
        // Set before the message below, so that an activation arriving while it is open skips this
        // block.
        cargado_una_vez_ = true;
        // The client receipts panel, while open, hands over the month and year it shows.
        if (g_recibos.preseleccionar_mes_pago == -1 && !g_recibos.mes_detalles.isEmpty()) {
            // Has to come before the comparison at the end, so that the month handed over is the
            // one that gets read. Without a year from the panel, the year already chosen in the
            // list stays.
            poner_texto_lista(Combo_Mes, g_recibos.mes_detalles);
            if (!g_recibos.anio_detalles.isEmpty()) poner_texto_lista(Combo_Año, g_recibos.anio_detalles);
        }
        // An empty creditor IBAN after cargar is taken as a sign that the remittance has not been
        // set up yet.
        if (IBAN_Acreedor->text().isEmpty() && !ayuda_ofrecida_) {
            ayuda_ofrecida_ = true;
            mensaje(QStringLiteral("Es imprescindible que lea con atención la ayuda que aparece en pantalla. Una vez "
                                   "leída y comprendida pulse sobre el botón 'Cerrar Ayuda' para empezar a generar la "
                                   "remesa SEPA."),
                    Botones::Aceptar, Icono::Informacion);
            mostrar_ayuda();
        }
    }
    // Marks set by the user stay: the list is read again only for another month or year.
    if (!Combo_Mes->currentText().isEmpty()
        && (Combo_Mes->currentText() != mes_cargado_ || Combo_Año->currentText() != anio_cargado_))
        cargar_recibos_mes();
}

// Loads the help document if there is one and swaps the data frame for the help frame. The file is
// read again each time the help is opened.
void Ficha_Remesas_SEPA::mostrar_ayuda()
{
    // The data folder's document, else the one the program ships beside itself, read beside the windows.
    const std::optional<QByteArray> b = leer_aparte([] {
        const QString nombre = QStringLiteral("Ayuda_SEPA.doc");
        QString ruta = buscar_fichero(ruta_datos(nombre));
        if (ruta.isEmpty()) ruta = buscar_fichero(ruta_programa(nombre));
        // With no file in either folder the result is empty, and Texto_Ayuda keeps the text it
        // already has.
        return ruta.isEmpty() ? std::nullopt : leer_fichero_entero(ruta);
    });
    // A binary document (Word's own format) keeps the built-in text.
    if (b && !b->contains('\0')) leer_documento_rtf(decodificar_texto(*b), *Texto_Ayuda->document());
    Frame_Datos_SEPA->hide();
    Frame_SEPA->show();
    // Read from its beginning, wherever the text was left.
    Texto_Ayuda->moveCursor(QTextCursor::Start);
    // Moving the cursor only guarantees that the cursor is visible; setting the bar puts the view
    // at the very top.
    Texto_Ayuda->verticalScrollBar()->setValue(0);
}

void Ficha_Remesas_SEPA::leer_configuracion_sepa()
{
    // Each entry gives a box, its key and the value to use by default. The key names must match
    // those in claves_en_pantalla, or a setting would be saved under one name and read under
    // another.
    poner_claves_ini({{Nombre_Presentador, "Nombre_Presentador", {}},
                      {Text_Identificador, "Identificador", {}},
                      {Text_TipoAdeudos, "Tipo_Adeudos", QStringLiteral("CORE")},
                      {Nombre_Acreedor, "Nombre_Acreedor", {}},
                      {IBAN_Acreedor, "IBAN_Acreedor", {}},
                      {BIC_Acreedor, "BIC_Acreedor", {}},
                      {Direccion_Acreedor, "Direccion_Acreedor", QStringLiteral("Calle...")},
                      {Poblacion_Acreedor, "Poblacion_Acreedor", QStringLiteral("Población...")},
                      {Pais_Acreedor, "Pais_Acreedor", QStringLiteral("ES")},
                      {Text_Encoding, "Cabecera", cabecera_sepa_defecto},
                      {Text_ISO, "ISO", iso_sepa_defecto}},
                     SECCION, fichero_ini());
    // The snapshot is taken from the boxes, not from the file, so defaults count as already read.
    // With no Tipo_Adeudos key the box holds CORE and so does the snapshot; if the user leaves it
    // alone, generar finds no difference and does not add the key to the file.
    claves_leidas_ = claves_en_pantalla();
}

// Builds both the snapshot and the list to be saved, so the two have the same keys in the same
// order and differ only in their values. A new setting has to be added here as well as in
// leer_configuracion_sepa.
ClavesIni Ficha_Remesas_SEPA::claves_en_pantalla() const
{
    const std::pair<const char*, CajaTexto*> claves[] = {{"Nombre_Presentador", Nombre_Presentador},
                                                         {"Identificador", Text_Identificador},
                                                         {"Tipo_Adeudos", Text_TipoAdeudos},
                                                         {"Nombre_Acreedor", Nombre_Acreedor},
                                                         {"Direccion_Acreedor", Direccion_Acreedor},
                                                         {"Poblacion_Acreedor", Poblacion_Acreedor},
                                                         {"Pais_Acreedor", Pais_Acreedor},
                                                         {"IBAN_Acreedor", IBAN_Acreedor},
                                                         {"BIC_Acreedor", BIC_Acreedor},
                                                         {"Cabecera", Text_Encoding},
                                                         {"ISO", Text_ISO}};
    ClavesIni r;
    for (const auto& [clave, c] : claves) r.push_back({QString::fromLatin1(clave), c->text()});
    return r;
}

void Ficha_Remesas_SEPA::configurar_grid()
{
    // The columns go by position and must follow the order of the Col constants. ID Pago and BIC
    // have zero width: the user does not see them, but generar reads the receipt's identifier and
    // bank code from them.
    configurar_grid_remesa(grid_recibos,
                           {{QStringLiteral("E"), 500},
                            {QStringLiteral("Referencia"), 1850},
                            {QStringLiteral("Nombre"), 3300},
                            {QStringLiteral("Concepto"), 3000},
                            {QStringLiteral("Nº Cuenta"), 3000},
                            {QStringLiteral("Importe"), 1500, Dato::Texto, Qt::AlignRight},
                            {QStringLiteral("ID Pago"), 0},
                            {QStringLiteral("BIC"), 0},
                            {QStringLiteral("Cobrado"), 900}},
                           ColImporte, ColBic);
}

void Ficha_Remesas_SEPA::cargar_recibos_mes()
{
    // Recorded before the read, so if it fails activar does not try the same month again on each
    // activation; picking from a list does try again.
    mes_cargado_ = Combo_Mes->currentText();
    anio_cargado_ = Combo_Año->currentText();
    configurar_grid();
    const std::optional<int> sin_dni = llenar_grid_remesa(grid_recibos, mes_cargado_, anio_cargado_,
                                                          [](const QString& cuenta) {
                                                              // Hands the account back unchanged, with a flag
                                                              // saying whether it has the length required here: 24
                                                              // characters give true, while an account of 20
                                                              // digits gives false.
                                                              return std::pair{cuenta, cuenta.size() == 24};
                                                          });
    // No value means the list could not be filled, which is not the same as a count of 0. The
    // export button and the total are then left as they were.
    if (!sin_dni) return;
    if (*sin_dni > 0) mensaje(mensaje_sin_dni(*sin_dni), Botones::Aceptar, Icono::Ninguno);
    Command_Exportar->setEnabled(true);
    calcular_n_total_recibos();
}

void Ficha_Remesas_SEPA::calcular_n_total_recibos()
{
    const int filas = grid_recibos->filas();
    Label_Total_Recibos->setText(QStringLiteral("Nº de Recibos: ") + QString::number(filas));
    // A grid with no receipts still has one row, and that row carries no mark. So one row with
    // Marca::Ninguna hides the total, while one row holding a real mark shows a total of 1. The
    // count takes in unmarked receipts too.
    const bool vacia = filas == 1 && marca(grid_recibos, 0) == Marca::Ninguna;
    Label_Total_Recibos->setVisible(!vacia);
}

// Turns the entry panel's boxes into a marked row of the grid. Name, reference, concept and amount
// are checked here; the account and the BIC reach comprobar_sepa when the file is generated.
void Ficha_Remesas_SEPA::anadir_recibo()
{
    const QString error = comprobar_recibo_a_mano(Text_Nombre->text(), Text_Referencia->text(),
                                                  Text_Concepto_Cliente->text(), Text_Importe->text());
    if (!error.isEmpty()) {
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    const QString cuenta = limpiar_cuenta(Text_Cuenta_Cliente->text());
    // The box gets the same cleaned account that goes into the row.
    Text_Cuenta_Cliente->setText(cuenta);
    const int fila = fila_nueva(grid_recibos);
    // The row starts out marked, so it goes into the next file unless the user unmarks it.
    poner_marca(grid_recibos, fila, Marca::Si);
    poner_texto(grid_recibos, fila, ColReferencia, Text_Referencia->text());
    poner_texto(grid_recibos, fila, ColNombre, Text_Nombre->text());
    poner_texto(grid_recibos, fila, ColConcepto, Text_Concepto_Cliente->text());
    poner_texto(grid_recibos, fila, ColCuenta, cuenta);
    poner_texto(grid_recibos, fila, ColImporte, Text_Importe->text());
    // The empty identifier is what tells a typed row from a stored receipt. generar converts it to
    // 0 and leaves it out when marking receipts as paid.
    poner_texto(grid_recibos, fila, ColIdPago, QString());
    poner_texto(grid_recibos, fila, ColBic, Text_BIC->text());
    mensaje(QStringLiteral("La información ha sido añadida correctamente"), Botones::Aceptar, Icono::Informacion);
    for (CajaTexto* c :
         {Text_Nombre, Text_Referencia, Text_Cuenta_Cliente, Text_BIC, Text_Concepto_Cliente, Text_Importe})
        c->clear();
    Picture_Nuevo->hide();
    Command_Exportar->setEnabled(true);
    // This sort direction is shared state, so it is reset to keep an earlier sort from influencing
    // this one. Sorting has to come after the cells are filled, because it can move the row and
    // fila would then point at another receipt.
    g_comun.sentido_orden = 0;
    grid_recibos->ordenar_por(ColImporte);
    calcular_n_total_recibos();
}

// Runs in stages, each of which can end it: check the data, write settings and file, ask whether
// to mark the receipts as paid, mark them in the database, and last update the grid.
void Ficha_Remesas_SEPA::generar()
{
    // Filled in the box and not just in the data, so the settings saved below get the same country
    // as the file.
    if (Pais_Acreedor->text().isEmpty()) Pais_Acreedor->setText(QStringLiteral("ES"));
    // Everything is copied out of the controls into plain values first, so the work done beside
    // the windows does not touch a control.
    DatosSepa d;
    d.nombre_presentador = Nombre_Presentador->texto_mostrado();
    d.identificador = Text_Identificador->texto_mostrado().trimmed();
    d.tipo_adeudos = Text_TipoAdeudos->texto_mostrado();
    d.nombre_acreedor = Nombre_Acreedor->texto_mostrado();
    d.pais_acreedor = Pais_Acreedor->texto_mostrado();
    d.iban_acreedor = IBAN_Acreedor->texto_mostrado();
    d.bic_acreedor = BIC_Acreedor->texto_mostrado().trimmed();
    d.fecha_emision = leer_fecha(Text_Fecha_Emision->text());
    d.fecha_cargo = leer_fecha(Text_Fecha_Orden->text());
    d.cabecera = Text_Encoding->texto_mostrado();
    d.iso = Text_ISO->texto_mostrado();
    QVector<AdeudoSepa> adeudos;
    bool fila_sin_marca = false;
    // The call also sets fila_sin_marca, which is looked at only after comprobar_sepa.
    for (const int f : filas_marcadas(grid_recibos, fila_sin_marca)) {
        adeudos.push_back({texto_celda(grid_recibos, f, ColReferencia), texto_celda(grid_recibos, f, ColNombre),
                           texto_celda(grid_recibos, f, ColConcepto), texto_celda(grid_recibos, f, ColCuenta),
                           texto_celda(grid_recibos, f, ColImporte), texto_celda(grid_recibos, f, ColBic),
                           texto_celda(grid_recibos, f, ColIdPago).toLongLong()});
    }
    QString error = comprobar_sepa(d, adeudos);
    // An error from comprobar_sepa comes first; the message about receipts is used only when that
    // check found nothing.
    if (error.isEmpty() && fila_sin_marca) error = mensaje_sin_recibos();
    if (!error.isEmpty()) {
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    // The settings and the file are written beside the windows, under the loading window.
    // Only the boxes the user changed: a key left alone keeps its line, and another
    // workstation's change to it stands.
    const ClavesIni claves = claves_en_pantalla();
    const ClavesIni leidas = claves_leidas_;
    const QString ini = fichero_ini();
    // Declared outside the work so that it brings back both the path and the error. The lambda
    // holds references to these locals, so trabajo_aparte must have finished before this method
    // goes on.
    FicheroRemesa r;
    try {
        trabajo_aparte(QStringLiteral("Generando la remesa ..."), [&](AvanceTrabajo&) {
            // The settings go first: if saving them throws, the remittance file is not written.
            escribir_ini_cambiadas(SECCION, leidas, claves, ini);
            r = escribir_fichero_sepa(d, adeudos);
        });
    } catch (const ErrorBD& e) {
        // Puts a thrown error in the same place as one returned by escribir_fichero_sepa, so a
        // single test below handles both.
        r.error = e.descripcion();
    }
    if (!r.error.isEmpty()) {
        mensaje(QStringLiteral("Ocurrió un Error: ") + r.error, Botones::Aceptar, Icono::Critico);
        return;
    }
    // Updated only after success. If a changed BIC could not be saved, the snapshot still holds
    // the old one and the next attempt sees the difference and writes it again.
    claves_leidas_ = claves;
    if (mensaje(QStringLiteral("Ha sido creado el fichero con la remesa en: ") + QDir::toNativeSeparators(r.ruta)
                    + QStringLiteral(" ¿Desea marcar los recibos con el estado Pagado?"),
                Botones::SiNo, Icono::Ninguno)
        != Respuesta::Si)
        return;
    // Only the receipts that went into the file, and not those typed by hand.
    QList<qint64> ids;
    // Taken from the list that was written, not from the grid. Identifiers 15, 0 and 22 give 15
    // and 22, since 0 is a typed receipt with nothing to update in the database.
    for (const AdeudoSepa& a : adeudos)
        if (a.id_recibo) ids << a.id_recibo;
    try {
        trabajo_aparte(QStringLiteral("Marcando los recibos como pagados ..."), [&](AvanceTrabajo& a) {
            a.poner_total(ids.size());
            marcar_recibos_cobrados(ids, [&a] { a.avanzar(); });
        });
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("Ocurrió un error mientras se estaba efectuando la operación  ") + e.descripcion(),
                Botones::Aceptar, Icono::Ninguno);
        // Leaves before the grid is touched, so the Cobrado column does not show as paid what the
        // database may not have recorded.
        return;
    }
    // Updates the visible rows in place, because reading the month again would set up the grid
    // anew. The empty identifier leaves out typed receipts, matching the filter on ids above.
    for (int f = 0; f < grid_recibos->filas(); ++f)
        if (marca(grid_recibos, f) == Marca::Si && !texto_celda(grid_recibos, f, ColIdPago).isEmpty())
            poner_texto(grid_recibos, f, ColCobrado, QStringLiteral("Sí"));
    mensaje(QStringLiteral("El estado: 'Pagado' se ha indicado en todos los recibos correctamente."), Botones::Aceptar,
            Icono::Informacion);
}

// Sends the marked rows to a spreadsheet, using the grid as it stands and without the checks that
// generar makes.
void Ficha_Remesas_SEPA::exportar()
{
    // The first entry is the heading row. Its order differs from the grid's, with BIC before
    // Importe, so the cells pushed below must follow this order and not that of the columns.
    QVector<QVariantList> filas = {{QStringLiteral("Referencia"), QStringLiteral("Nombre"), QStringLiteral("Concepto"),
                                    QStringLiteral("Nº Cuenta"), QStringLiteral("BIC"), QStringLiteral("Importe")}};
    bool sin_marca = false;
    for (const int f : filas_marcadas(grid_recibos, sin_marca)) {
        const QString importe = texto_celda(grid_recibos, f, ColImporte);
        const auto n = leer_numero(importe);
        // An amount that leer_numero understands is exported as a number, so the spreadsheet can
        // calculate with it; otherwise the cell's text is passed on unchanged and the row is not
        // lost.
        filas.push_back({texto_celda(grid_recibos, f, ColReferencia), texto_celda(grid_recibos, f, ColNombre),
                         texto_celda(grid_recibos, f, ColConcepto), texto_celda(grid_recibos, f, ColCuenta),
                         texto_celda(grid_recibos, f, ColBic), n ? QVariant(*n) : QVariant(importe)});
    }
    exportar_filas_excel(filas, QStringLiteral("Remesa SEPA"));
}

} // namespace velmora
