/*
 * Shows one property with its owner as an editable card, reads the card back and stores it. The
 * constructor builds the widgets, cargar colours and empties them, and then mostrar_nueva or
 * mostrar_casa sets which property the card stands for. A save goes through leer_pantalla and
 * leer_importes, which refuse bad input before anything is written, and then through guardar_casa.
 * The snapshot in mostrados, taken after the card is filled and after a save, tells which columns
 * the user changed. The shared g_casas carries the new-or-stored flag, the current ids and the id
 * of an owner waiting to be copied, which activar picks up.
 */
#include "properties/ficha_propietario.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_acciones.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar_propietarios.h"
#include "settings/ajustes_servicios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>

namespace velmora {

namespace {

// Option groups: the captions on screen and the texts stored, by option index.
const QStringList textos_si_no_opcion = {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Opcion")};
// Differs from the stored list only in the accent of "Opción". Both lists need the same order,
// because an option's index is the one link between its caption and its stored text.
const QStringList titulos_si_no_opcion = {QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Opción")};
// This list and the two below serve as captions and as stored texts at once, so rewording a
// caption also changes what is saved, and rows holding the old wording no longer select an option.
const QStringList textos_si_no = {QStringLiteral("Si"), QStringLiteral("No")};
const QStringList textos_modo = {QStringLiteral("Todo el Año"), QStringLiteral("Temporada")};
// The order gives the button ids 0 to 3 of grupo_estado_civil.
const QStringList textos_estado_civil = {QStringLiteral("Casado/a"), QStringLiteral("Soltero/a"),
                                         QStringLiteral("Viudo/a"), QStringLiteral("Divorciado/a")};

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
// the loop and put back afterwards. The group's checkedId is then -1.
void limpiar_grupo(QButtonGroup* grupo)
{
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons()) b->setChecked(false);
    grupo->setExclusive(true);
}

// Selects the option whose stored text equals `valor` exactly; none when no text does.
void elegir_opcion(QButtonGroup* grupo, const QStringList& textos, const QString& valor)
{
    // Clearing first matters when `valor` is unknown or empty: otherwise the option of the
    // property shown before would stay selected.
    limpiar_grupo(grupo);
    const int i = textos.indexOf(valor);
    // The list index can be used as a button id because the groups add their buttons with ids 0,
    // 1, 2 and so on.
    if (i >= 0) grupo->button(i)->setChecked(true);
}

// The reverse of elegir_opcion: the stored text of the checked button, or a null string when none
// is checked. `textos` must have an entry for each button id and be the stored list, not the
// captions.
QString opcion_elegida(const QButtonGroup* grupo, const QStringList& textos)
{
    const int i = grupo->checkedId();
    return i >= 0 ? textos[i] : QString();
}

// Lays N radio buttons in one row, each `ancho` further right. For Opcion_Aire the row starts at
// 2220 with a width of 1100, so the buttons stand at 2220, 3320 and 4420. `titulos` needs at least
// N entries.
template <std::size_t N>
QButtonGroup* crear_grupo(QWidget* padre, std::array<QRadioButton*, N>& botones, const QString& nombre,
                          const QStringList& titulos, int izquierda, int arriba, int ancho)
{
    auto* grupo = new QButtonGroup(padre);
    for (std::size_t i = 0; i < N; ++i) {
        botones[i] = crear_control<QRadioButton>(padre, QStringLiteral("%1(%2)").arg(nombre).arg(i),
                                                 izquierda + int(i) * ancho, arriba, ancho, 285);
        botones[i]->setText(titulos[int(i)]);
        // The id is given explicitly because Qt would otherwise hand out negative ids, and
        // opcion_elegida uses the id as an index into the texts.
        grupo->addButton(botones[i], int(i));
    }
    return grupo;
}

// The owner's columns in the order of the boxes Text_Propietario(0..10).
template <class P>
auto por_caja(P& p)
{
    // Gives pointers into `p`, so the array is good only while `p` lives. A const owner yields
    // read pointers for filling the boxes, a non-const one yields pointers that
    // propietario_en_pantalla writes through. Entry 9 is the account number and entry 10 the
    // e-mail, whatever their place on screen.
    return std::array{&p.nombre,   &p.direccion,     &p.apellidos, &p.poblacion,     &p.dni,  &p.provincia,
                      &p.telefono, &p.codigo_postal, &p.banco,     &p.numero_cuenta, &p.email};
}

// A measure as text, every digit it has ("85,123456"): the box gives back what it holds.
QString texto_medida(const std::optional<double>& v)
{
    // The shortest form that reads back as the same number, without an exponent: 85.5 becomes
    // "85,5". A Null gives an empty box, which leer_caja turns back into Null.
    return v ? QString::number(*v, 'f', QLocale::FloatingPointShortest).replace(u'.', u',') : QString();
}
// Null and zero stay apart here and in texto_entero: Null empties the box, while a stored 0 is
// shown as a number.
QString texto_importe(const std::optional<double>& v) { return v ? formato_importe(*v) : QString(); }
QString texto_entero(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

// The commission, tax and retention boxes hold percentages, not amounts.
bool es_porcentaje(int caja) { return caja == 8 || caja == 11 || caja == 12; }

// The number in an amount or count box: Null when empty; a text that is not a
// number (or not a whole number for a count) is refused with the conversion's
// message and the box takes the focus. An amount or percentage box (`importe` names
// it) refuses what the payment screens refuse and is read to hundredths as they read
// it, the two decimals the card shows, so that a card saved untouched stays as it was.
bool leer_caja(CajaTexto* caja, bool entero, std::optional<double>& valor, const QString& importe = {},
               bool porcentaje = false)
{
    // The reset comes first so that an empty box succeeds with Null, and a refused one leaves no
    // earlier value behind.
    valor.reset();
    if (caja->text().isEmpty()) return true;
    // The conversion gets a copy, so the box keeps exactly what the user typed.
    QString texto = caja->text();
    // An empty `importe` marks a measure or a count, which takes the plain conversion. With a
    // name, `porcentaje` chooses between the percentage and the amount rules.
    const auto n = importe.isEmpty() ? convertir_numero(texto)
                   : porcentaje      ? convertir_porcentaje(texto, importe)
                                     : convertir_importe(texto, importe);
    // For a count, "3" passes, "2,5" fails because its floor is 2, and -1 fails as negative. The
    // upper limit of 2e9 keeps the later cast to a whole number exact.
    if (n && entero && (*n < 0 || *n != std::floor(*n) || *n > 2e9))
        mostrar_error(QStringLiteral("No coinciden los tipos"), Icono::Ninguno);
    else if (n) {
        valor = n;
        return true;
    }
    // Both kinds of refusal end here: a failed conversion and a number that is no valid count.
    // `valor` is still Null.
    caja->setFocus();
    return false;
}

} // namespace

// The blocks are built before the buttons are hidden at the end, since that list names pictures
// and boxes made in crear_bloque_inmueble.
Ficha_Propietario::Ficha_Propietario()
{
    setObjectName(QStringLiteral("Ficha_Propietario"));
    QWidget* cuerpo = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 13200, 8800);
    // The result is used without a test, so the window body, with a menu bar named "Menu", has to
    // exist before this line.
    Opciones = findChild<QMenuBar*>(QStringLiteral("Menu"))->addMenu(QStringLiteral("Opciones"));
    Opciones->setObjectName(QStringLiteral("Opciones"));
    const char* const entradas[5] = {"Ver Alquiler", "-", "Ver Recibos a Clientes", "-", "Ver Recibos a Propietarios"};
    for (int i = 0; i < 5; ++i) {
        // Separators take an index too, so the real entries are 0, 2 and 4. The enabling below and
        // Menu_Opciones_Click depend on those numbers.
        Menu_Opciones[i] = entradas[i][0] == '-' ? Opciones->addSeparator()
                                                 : Opciones->addAction(QString::fromUtf8(entradas[i]));
        Menu_Opciones[i]->setObjectName(QStringLiteral("Menu_Opciones(%1)").arg(i));
        connect(Menu_Opciones[i], &QAction::triggered, this, [this, i] { Menu_Opciones_Click(i); });
    }
    // Greyed until the payment lists are registered.
    Menu_Opciones[2]->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Listado_Pagos")));
    Menu_Opciones[4]->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Listados_Recibos_Propietarios")));

    crear_bloque_propietario(cuerpo);
    crear_bloque_inmueble(cuerpo);
    crear_tarifas();

    auto boton = [&](QPushButton*& b, const char* nombre, const char* titulo, int x) {
        b = crear_boton(cuerpo, QString::fromLatin1(nombre), QString::fromUtf8(titulo), x, 8250, 1500, 450);
    };
    boton(Guardar_Casa, "Guardar_Casa", "Guardar", 120);
    // Takes the same place as Guardar_Casa. The two must not be visible together: cargar hides
    // this one, and modo_casa_guardada swaps them.
    boton(Modificar_Casa, "Modificar_Casa", "Modificar", 120);
    boton(Command_Nuevo_Inmueble, "Command_Nuevo_Inmueble", "Nuevo", 1740);
    boton(Command_Eliminar_Inmueble, "Command_Eliminar_Inmueble", "Eliminar", 3360);
    boton(Command_Imprimir, "Command_Imprimir", "Imprimir", 4980);

    connect(Guardar_Casa, &QPushButton::clicked, this, &Ficha_Propietario::Guardar_Casa_Click);
    connect(Modificar_Casa, &QPushButton::clicked, this, &Ficha_Propietario::Modificar_Casa_Click);
    connect(Command_Nuevo_Inmueble, &QPushButton::clicked, this, &Ficha_Propietario::Command_Nuevo_Inmueble_Click);
    connect(Command_Eliminar_Inmueble, &QPushButton::clicked, this,
            &Ficha_Propietario::Command_Eliminar_Inmueble_Click);
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Propietario::Command_Imprimir_Click);

    // Starting state: the pictures and buttons of a stored property start hidden.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command_Imprimir, Command_Nuevo_Inmueble, Command_Eliminar_Inmueble,
                                         Picture_Fotos, Picture_Inventario, Picture_Alquilar, Picture_Documentos,
                                         Picture_Mostrar_Datos, Picture_Ocultar_Datos, Label_Retencion,
                                         Text_Vivienda[11], Combo_Poblacion})
        w->hide();
    // The menu acts on a stored property, so it stays out of sight until mostrar_casa shows it.
    Opciones->menuAction()->setVisible(false);
}

// Builds the owner's boxes by index. The index, not the position on screen, ties a box to its
// column in por_caja, so the rows can be rearranged in `filas` without touching the data.
void Ficha_Propietario::crear_bloque_propietario(QWidget* c)
{
    auto* titulo = crear_etiqueta(c, QStringLiteral("Label1(0)"), QStringLiteral("Datos del Propietario"), 120, 60,
                                  4000, 270);
    titulo->setObjectName(QStringLiteral("Label1(0)"));
    // Rows of the owner block: the box on the left and the one on the right (-1 none).
    const int filas[6][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {10, -1}, {8, 9}};
    // Indexed by box number, not by row. Row 4 of `filas` is {10, -1}, so the e-mail stands alone
    // at 400 + 4 * 360 = 1840, and the bank and IBAN, boxes 8 and 9, follow below it at 2200.
    const char* const titulos[11] = {"Nombre:",      "Dirección:", "Apellidos:", "Población:", "D.N.I:", "Provincia:",
                                     "Telefono(s):", "C.P:",       "Banco:",     "IBAN:",      "E-Mail:"};
    for (int f = 0; f < 6; ++f) {
        for (int lado = 0; lado < 2; ++lado) {
            const int i = filas[f][lado];
            if (i < 0) continue;
            const int y = 400 + f * 360;
            auto* l = crear_etiqueta(c, QStringLiteral("Label2(%1)").arg(i), QString::fromUtf8(titulos[i]),
                                     lado == 0 ? 120 : 4850, y, 1300, 285);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Text_Propietario[i] = crear_control<CajaTexto>(c, QStringLiteral("Text_Propietario(%1)").arg(i),
                                                           lado == 0 ? 1500 : 6230, y, 3300, 285);
            poner_tope(Text_Propietario[i], 50);
            // Code 42 is the asterisk. The style only chooses the character; a box shows it when
            // its echo mode hides the text.
            Text_Propietario[i]->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
            // textChanged also fires when code sets the text. Filling the card with no copy
            // pending therefore leaves the flag alone, while copiar_propietario raises it, because
            // the id is still set as it fills the boxes.
            connect(Text_Propietario[i], &QLineEdit::textChanged, this, [this] {
                // Only the owner copy changes the boxes while a copy is pending.
                if (!g_casas.id_casa_propietario_copiar.isEmpty()) cambios_propietario = true;
            });
        }
    }
    for (CajaTexto* e : Text_Propietario) cursor_al_final(e);
    // Box 10, the e-mail, comes between the telephone and the postal code in the tab order,
    // although its number is the highest.
    const int orden[11] = {0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 9};
    for (int i = 0; i + 1 < 11; ++i) setTabOrder(Text_Propietario[orden[i]], Text_Propietario[orden[i + 1]]);

    Frame_Estado_Civil = crear_control<QGroupBox>(c, QStringLiteral("Frame_Estado_Civil"), 9700, 330, 3300, 1500);
    Frame_Estado_Civil->setTitle(QStringLiteral("Estado Civil:"));
    // These buttons stack downwards in steps of 290, where crear_grupo sets its buttons side by
    // side. The ids still follow textos_estado_civil.
    grupo_estado_civil = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Estado_Civil[i] = crear_control<QRadioButton>(Frame_Estado_Civil, QStringLiteral("Estado_Civil(%1)").arg(i),
                                                      150, 270 + i * 290, 2900, 285);
        Estado_Civil[i]->setText(textos_estado_civil[i]);
        grupo_estado_civil->addButton(Estado_Civil[i], i);
    }
    Picture_Buscar_Propietario = crear_boton(c, QStringLiteral("Picture_Buscar_Propietario"),
                                             QStringLiteral("Buscar Propietario"), 9700, 1950, 1800, 375);
    Picture_Mostrar_Datos = crear_boton(c, QStringLiteral("Picture_Mostrar_Datos"), QStringLiteral("Mostrar Datos"),
                                        11550, 1950, 1450, 375);
    // Shares its place with Picture_Mostrar_Datos, so at most one of the two should be visible.
    // The constructor hides both.
    Picture_Ocultar_Datos = crear_boton(c, QStringLiteral("Picture_Ocultar_Datos"), QStringLiteral("Ocultar Datos"),
                                        11550, 1950, 1450, 375);
    connect(Picture_Buscar_Propietario, &QPushButton::clicked, this,
            &Ficha_Propietario::Picture_Buscar_Propietario_Click);
    connect(Picture_Mostrar_Datos, &QPushButton::clicked, this, &Ficha_Propietario::Picture_Mostrar_Datos_Click);
    connect(Picture_Ocultar_Datos, &QPushButton::clicked, this, &Ficha_Propietario::Picture_Ocultar_Datos_Click);
}

// Builds the three tabs and the property's boxes. Box numbers follow neither the rows nor the tab
// order; they are the keys by which mostrar_casa, valores_en_pantalla and leer_pantalla find a
// field, so a renumbered box has to change in all of them.
void Ficha_Propietario::crear_bloque_inmueble(QWidget* c)
{
    crear_etiqueta(c, QStringLiteral("Label1(1)"), QStringLiteral("Datos del Inmueble"), 120, 2600, 4000, 270);
    SSTab = crear_control<QTabWidget>(c, QStringLiteral("SSTab"), 120, 2900, 12960, 5250);
    // The pages are made without a parent because addTab takes them over. Their order counts:
    // index 2, the season prices, is used by number in mostrar_casa and leer_importes.
    Frame_Ficha = new QWidget;
    Frame_Ficha->setObjectName(QStringLiteral("Frame_Ficha"));
    Frame_Observaciones = new QWidget;
    Frame_Observaciones->setObjectName(QStringLiteral("Frame_Observaciones"));
    Frame_Tarifas = new QWidget;
    Frame_Tarifas->setObjectName(QStringLiteral("Frame_Tarifas"));
    // The tabs show pictures only.
    SSTab->addTab(Frame_Ficha, style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString());
    SSTab->addTab(Frame_Observaciones, style()->standardIcon(QStyle::SP_FileDialogContentsView), QString());
    SSTab->addTab(Frame_Tarifas, style()->standardIcon(QStyle::SP_FileDialogListView), QString());
    // With empty tab captions, the tooltips are the only words that name the tabs.
    SSTab->setTabToolTip(0, QStringLiteral("Ficha"));
    SSTab->setTabToolTip(1, QStringLiteral("Observaciones"));
    SSTab->setTabToolTip(2, QStringLiteral("Tarifas"));
    // Connected after the pages are added, because adding the first page already makes it current
    // and emits currentChanged, which would run SSTab_Click on a half-built card.
    connect(SSTab, &QTabWidget::currentChanged, this, &Ficha_Propietario::SSTab_Click);

    QWidget* f = Frame_Ficha;
    const int a = 60, b = 4500, cc = 8050; // the three columns of captions
    // Each column's caption width; its boxes start right after it.
    auto ancho_rotulo = [=](int x) { return x == a ? 2100 : x == b ? 1300 : 2200; };
    // The x of a column's boxes: 60 + 2100 + 60 = 2220 for the first, 5860 for the second and
    // 10310 for the third.
    auto dato = [=](int x) { return x + ancho_rotulo(x) + 60; };
    // Rows are 370 apart, so row 4 stands at 120 + 4 * 370 = 1600.
    auto fila = [](int n) { return 120 + n * 370; };
    int etiqueta = 0;
    // A caption without a name gets the next free number from 17 on, so the energy certificate is
    // Label3(17) and the mode Label3(18). Numbers up to 16 are kept for box captions. The shared
    // prefix "Label3(" is what cargar looks for when it colours them.
    auto rotulo = [&](const QString& nombre, const QString& texto, int x, int y) {
        auto* l = crear_etiqueta(f, nombre.isEmpty() ? QStringLiteral("Label3(%1)").arg(17 + etiqueta++) : nombre,
                                 texto, x, y, ancho_rotulo(x), 285);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // Caption and box get the same number. nombre_importe relies on this to find the caption of a
    // refused box.
    auto caja = [&](int i, const char* titulo, int x, int y, int ancho) {
        rotulo(QStringLiteral("Label3(%1)").arg(i), QString::fromUtf8(titulo), x, y);
        Text_Vivienda[i] = crear_control<CajaTexto>(f, QStringLiteral("Text_Vivienda(%1)").arg(i), dato(x), y, ancho,
                                                    285);
        if (i != 1) poner_tope(Text_Vivienda[i], 50);
    };
    caja(13, "Referencia:", a, fila(0), 2150);
    caja(0, "Dirección:", a, fila(1), 2150);
    caja(1, "Población:", a, fila(2), 1500);
    // Lies exactly over the town box, Text_Vivienda(1). The constructor hides it, so the plain box
    // is what shows at first.
    Combo_Poblacion = crear_control<Desplegable>(f, QStringLiteral("Combo_Poblacion"), dato(a), fila(2), 1500, 285);
    Combo_Poblacion->setEditable(true); // at once: its edit box then sits beside it in the focus chain
    Picture_Carpeta_Poblaciones = crear_boton(f, QStringLiteral("Picture_Carpeta_Poblaciones"), QStringLiteral("..."),
                                              dato(a) + 1520, fila(2), 330, 285);
    Command_Provincia = crear_boton(f, QStringLiteral("Command_Provincia"), QStringLiteral("A"), dato(a) + 1870,
                                    fila(2), 330, 285);
    caja(2, "Provincia:", a, fila(3), 2150);
    rotulo({}, QStringLiteral("Certificado Energético:"), a, fila(4));
    Combo_Certificado = crear_control<Desplegable>(f, QStringLiteral("Combo_Certificado"), dato(a), fila(4), 1850, 285);
    Combo_Certificado->setEditable(true);
    Command_Certificado = crear_boton(f, QStringLiteral("Command_Certificado"), QStringLiteral("A"), dato(a) + 1870,
                                      fila(4), 330, 285);
    rotulo({}, QStringLiteral("Modo:"), a, fila(7));
    grupo_modo = crear_grupo(f, Modo, QStringLiteral("Modo"), textos_modo, dato(a), fila(7), 1700);
    rotulo({}, QStringLiteral("A/A:"), a, fila(8));
    grupo_aire = crear_grupo(f, Opcion_Aire, QStringLiteral("Opcion_Aire"), titulos_si_no_opcion, dato(a), fila(8),
                             1100);
    rotulo({}, QStringLiteral("Garaje:"), a, fila(9));
    grupo_garaje = crear_grupo(f, Opcion_Garaje, QStringLiteral("Opcion_Garaje"), titulos_si_no_opcion, dato(a),
                               fila(9), 1100);
    rotulo({}, QStringLiteral("Terraza:"), a, fila(10));
    grupo_terraza = crear_grupo(f, Opcion_Terraza, QStringLiteral("Opcion_Terraza"), textos_si_no, dato(a), fila(10),
                                1100);

    rotulo({}, QStringLiteral("Tipo:"), b, fila(0));
    Combo_Tipo = crear_control<Desplegable>(f, QStringLiteral("Combo_Tipo"), dato(b), fila(0), 1700, 285);
    Combo_Tipo->setEditable(true);
    Command_Tipo = crear_boton(f, QStringLiteral("Command_Tipo"), QStringLiteral("A"), dato(b) + 1720, fila(0), 330,
                               285);
    caja(3, "C.P:", b, fila(1), 1700);
    caja(4, "M²:", b, fila(2), 1700);
    caja(14, "M² Parcela:", b, fila(3), 1700);
    caja(5, "Habitaciones:", b, fila(4), 1700);
    caja(6, "Baños:", b, fila(5), 1700);
    caja(15, "Aseos:", b, fila(6), 1700);

    caja(7, "Importe:", cc, fila(0), 1500);
    Calcular_Precio = crear_boton(f, QStringLiteral("Calcular_Precio"), QStringLiteral("C"), dato(cc) + 1520, fila(0),
                                  330, 285);
    caja(8, "% Comision Mensual:", cc, fila(1), 1500);
    caja(9, "Fianza:", cc, fila(2), 1500);
    caja(10, "Importe Reserva:", cc, fila(3), 1500);
    // A text box standing where the other rows have a caption, so the wording of the tax can
    // change. It fills the caption column at the caption width.
    Text_Impuesto = crear_control<CajaTexto>(f, QStringLiteral("Text_Impuesto"), cc, fila(4), ancho_rotulo(cc), 285);
    Text_Impuesto->setText(QStringLiteral("% IVA:"));
    Text_Impuesto->setAlignment(Qt::AlignRight);
    // The tax caption is no stop on the way through the amounts.
    Text_Impuesto->setFocusPolicy(Qt::ClickFocus);
    // Made by hand because caja() would add a Label3(12) under the editable caption. For box 12,
    // nombre_importe therefore reads Text_Impuesto instead.
    Text_Vivienda[12] = crear_control<CajaTexto>(f, QStringLiteral("Text_Vivienda(12)"), dato(cc), fila(4), 1500, 285);
    poner_tope(Text_Vivienda[12], 50);
    caja(11, "% Retencion:", cc, fila(5), 1500);
    // caja() has just named this caption Label3(11), and it is renamed once found. A later search
    // for Label3(11) finds nothing, so code that needs the caption has to use the Label_Retencion
    // pointer.
    Label_Retencion = f->findChild<QLabel*>(QStringLiteral("Label3(11)"));
    Label_Retencion->setObjectName(QStringLiteral("Label3(16)"));
    Label_Precio = crear_control<QLabel>(f, QStringLiteral("Label_Precio"), dato(cc), fila(6), 2400, 285);

    Picture_Img = crear_control<QLabel>(f, QStringLiteral("Picture_Img"), cc + 1000, fila(7), 3500, 1650);
    Picture_Img->setAlignment(Qt::AlignCenter);
    Picture_Img->setCursor(Qt::PointingHandCursor);
    al_pulsar(Picture_Img, [this] { Picture_Img_Click(); });
    auto picture = [&](QPushButton*& p, const char* nombre, const char* titulo, int x) {
        p = crear_boton(f, QString::fromLatin1(nombre), QString::fromUtf8(titulo), x, fila(11) + 60, 1500, 420);
    };
    picture(Picture_Fotos, "Picture_Fotos", "Fotos", 60);
    picture(Picture_Inventario, "Picture_Inventario", "Inventario", 1620);
    picture(Picture_Alquilar, "Picture_Alquilar", "Alquilar", 3180);
    picture(Picture_Documentos, "Picture_Documentos", "Documentos", 4740);
    // modo_casa_guardada shows this button whether or not it is enabled, so without the rental
    // screen it appears greyed.
    Picture_Alquilar->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Alquilar")));

    Combo_Poblacion->installEventFilter(this);

    // Tab order of the property fields: the town box comes after all of them, so
    // that Tab from the address reaches the province; the other controls of the
    // block follow.
    QList<QWidget*> orden = {Text_Vivienda[13], Text_Vivienda[0], Combo_Poblacion,  Text_Vivienda[2],
                             Combo_Tipo,        Text_Vivienda[3], Text_Vivienda[4], Text_Vivienda[14],
                             Text_Vivienda[5],  Text_Vivienda[6], Text_Vivienda[15]};
    for (QRadioButton* r : Opcion_Aire) orden << r;
    for (QRadioButton* r : Opcion_Garaje) orden << r;
    for (QRadioButton* r : Opcion_Terraza) orden << r;
    // The amounts are not visited in screen order: deposit and reservation come first, then price,
    // commission, tax and retention.
    orden << Text_Vivienda[9] << Text_Vivienda[10] << Text_Vivienda[7] << Text_Vivienda[8] << Text_Vivienda[12]
          << Text_Vivienda[11] << Text_Vivienda[1] << Combo_Certificado;
    for (QRadioButton* r : Modo) orden << r;
    orden << Picture_Carpeta_Poblaciones << Command_Provincia << Command_Certificado << Command_Tipo << Calcular_Precio;
    // setTabOrder puts the second widget right after the first, so the pairs have to be walked
    // from front to back to form one chain.
    for (int i = 0; i + 1 < orden.size(); ++i) setTabOrder(orden[i], orden[i + 1]);

    Text_Observaciones = crear_control<CajaVariasLineas>(Frame_Observaciones, QStringLiteral("Text_Observaciones"), 90,
                                                         90, 12600, 4500);
    // The notes take the focus colours too, without moving the caret.
    color_de_foco(Text_Observaciones, true);
    for (CajaTexto* e : Text_Vivienda) cursor_al_final(e);

    al_escoger(Combo_Tipo, this, &Ficha_Propietario::Combo_Tipo_Click);
    al_escoger(Combo_Poblacion, this, &Ficha_Propietario::Combo_Poblacion_Click);
    connect(Command_Tipo, &QPushButton::clicked, this, &Ficha_Propietario::Command_Tipo_Click);
    connect(Command_Certificado, &QPushButton::clicked, this, &Ficha_Propietario::Command_Certificado_Click);
    connect(Command_Provincia, &QPushButton::clicked, this, &Ficha_Propietario::Command_Provincia_Click);
    connect(Calcular_Precio, &QPushButton::clicked, this, &Ficha_Propietario::Calcular_Precio_Click);
    connect(Picture_Carpeta_Poblaciones, &QPushButton::clicked, this,
            &Ficha_Propietario::Picture_Carpeta_Poblaciones_Click);
    connect(Picture_Fotos, &QPushButton::clicked, this, &Ficha_Propietario::Picture_Fotos_Click);
    connect(Picture_Alquilar, &QPushButton::clicked, this, &Ficha_Propietario::Picture_Alquilar_Click);
    connect(Picture_Inventario, &QPushButton::clicked, this, &Ficha_Propietario::Picture_Inventario_Click);
    connect(Picture_Documentos, &QPushButton::clicked, this, &Ficha_Propietario::Picture_Documentos_Click);
}

// Puts the card in its empty starting state. It clears the boxes, so it has to run before
// mostrar_casa fills them.
void Ficha_Propietario::cargar()
{
    colorear_ficha_casa();
    // preparar_ficha_casa
    Text_Impuesto->setText(g_ajustes.texto_impuesto.isEmpty() ? QStringLiteral("% IVA") : g_ajustes.texto_impuesto);
    rellenar_combo_certificado();
    // The two block titles are found by object name, so renaming them in the building methods
    // would leave them in normal weight here.
    for (const QString& n : {QStringLiteral("Label1(0)"), QStringLiteral("Label1(1)")}) {
        if (auto* l = findChild<QLabel*>(n)) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    }
    // The card starts as one for a new property, with Guardar_Casa as the visible button of the
    // pair.
    Modificar_Casa->hide();
    limpiar_ficha_casa();
    // Captions are picked by name prefix, which takes in the automatically numbered ones.
    // Label_Precio and Picture_Img are also labels but do not match and keep their own colours.
    for (QLabel* l : findChildren<QLabel*>()) {
        const QString n = l->objectName();
        if (n.startsWith(QLatin1String("Label1(")) || n.startsWith(QLatin1String("Label2("))
            || n.startsWith(QLatin1String("Label3(")))
            pintar_control(l, g_paleta.color_letra, QPalette::WindowText);
    }
    rellenar_combo_tipo();
    Text_Propietario[0]->setFocus();
}

// Spreads the palette over the card: background, highlight for the actions that add or change, and
// a separate colour for deleting and closing. It names widgets from all the tabs, so it needs a
// finished constructor.
void Ficha_Propietario::colorear_ficha_casa()
{
    colorear_grid(grid_temporadas);
    for (QWidget* w : std::initializer_list<QWidget*>{Frame_Ficha, Frame_Observaciones, Frame_Tarifas, Frame_Añadir,
                                                      Frame_Estado_Civil, Label_Temporadas, Label_Precio,
                                                      Command_Nuevo_Inmueble, Command_Modificar})
        colorear_fondo(w, g_paleta.color_fondo);
    // A button group is not a widget and has no background of its own, so its buttons are coloured
    // one by one.
    for (QButtonGroup* grupo : {grupo_aire, grupo_terraza, grupo_garaje, grupo_modo, grupo_estado_civil})
        for (QAbstractButton* b : grupo->buttons()) colorear_fondo(b, g_paleta.color_fondo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command_Provincia, Command_Tipo, Command_Certificado, Guardar_Casa,
                                         Modificar_Casa, Command_Añadir, Command_Guardar, Command_Nuevo})
        colorear_fondo(w, g_paleta.color_resalte);
    for (QWidget* w : std::initializer_list<QWidget*>{Command_Eliminar_Inmueble, Command_Eliminar, Command_Cerrar})
        colorear_fondo(w, g_paleta.color_borrar);
    colorear_fondo(Command_Imprimir, g_paleta.color_fila_impar);
    colorear_fondo(Calcular_Precio, g_paleta.color_cabecera);
}

// Empties the owner's and property's boxes, the type, the options and the price label. The notes,
// the certificate and the tax caption are left as they are, and mostrar_casa overwrites those
// itself.
void Ficha_Propietario::limpiar_ficha_casa()
{
    for (CajaTexto* e : Text_Propietario) e->clear();
    for (CajaTexto* e : Text_Vivienda) e->clear();
    // Clears the edit text alone; the list of types to choose from stays filled.
    Combo_Tipo->setEditText(QString());
    for (QButtonGroup* grupo : {grupo_estado_civil, grupo_aire, grupo_garaje, grupo_terraza, grupo_modo})
        limpiar_grupo(grupo);
    Label_Precio->clear();
}

void Ficha_Propietario::rellenar_combo_tipo()
{
    // Emptied first, so that filling the list again does not double its entries.
    Combo_Tipo->clear();
    anadir_opciones_combo(Combo_Tipo, QStringLiteral("Combo_Tipo"));
}

void Ficha_Propietario::rellenar_combo_certificado()
{
    Combo_Certificado->clear();
    // Added ahead of the other options, so it heads the list. Qt makes the first item added to an
    // empty combo box the current one.
    Combo_Certificado->addItem(QStringLiteral("En tramites"));
    anadir_opciones_combo(Combo_Certificado, QStringLiteral("Combo_Certificado"));
}

// --- opening ---------------------------------------------------------------------------------

void Ficha_Propietario::mostrar_nueva()
{
    // "1" makes leer_pantalla treat the next save as a new property. The empty id would lead to
    // the same result, and the two are kept in step here.
    g_casas.ficha_casa_nueva = QStringLiteral("1");
    id_casa_ficha.clear();
    // An empty snapshot means there is nothing to compare with, so Guardar_Casa_Click passes no
    // set of changed columns.
    mostrados.clear();
}

// Used when mostrar_casa fills the card and again right after a new property is stored, since from
// then on the card stands for a stored row.
void Ficha_Propietario::modo_casa_guardada()
{
    Guardar_Casa->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Modificar_Casa, Command_Imprimir, Command_Nuevo_Inmueble,
                                                      Command_Eliminar_Inmueble, Picture_Documentos, Picture_Fotos,
                                                      Picture_Inventario, Picture_Alquilar})
        w->show();
}

// The amounts as stored (whole cents), so that a saved card shows what was kept.
void Ficha_Propietario::mostrar_importes(const Casa& k)
{
    // Box 11, the retention, is missing here on purpose of its display: mostrar_casa fills it
    // together with showing or hiding it.
    Text_Vivienda[7]->setText(texto_importe(k.precio));
    Text_Vivienda[8]->setText(texto_importe(k.comision));
    Text_Vivienda[9]->setText(texto_importe(k.fianza));
    Text_Vivienda[10]->setText(texto_importe(k.reserva));
    Text_Vivienda[12]->setText(texto_importe(k.impuesto));
}

// Sets the state first, then empties and fills the boxes, then refreshes the season prices and
// photo, and takes the snapshot at the very end.
void Ficha_Propietario::mostrar_casa(const Casa& k)
{
    id_casa_ficha = QString::number(k.id);
    // Together with the id above, this turns the next save into an update of this property.
    g_casas.ficha_casa_nueva = QStringLiteral("0");
    // The flag and the three copied values below belong to the card shown before. Kept, they would
    // make a later save offer to change that other owner's properties.
    cambios_propietario = false;
    nombre_copiado.clear();
    apellidos_copiado.clear();
    telefono_copiado.clear();
    Opciones->menuAction()->setVisible(true);
    modo_casa_guardada();
    enmascarar_propietario(true);

    // A card refilled in place must not keep anything of the property shown before.
    limpiar_ficha_casa();
    const Propietario& p = k.propietario;
    const auto owner = por_caja(p);
    // por_caja gives the columns in box order, so one index serves both sides.
    for (int i = 0; i < 11; ++i) Text_Propietario[i]->setText(*owner[i]);
    elegir_opcion(grupo_estado_civil, textos_estado_civil, p.estado_civil);

    Text_Vivienda[13]->setText(k.referencia);
    Text_Vivienda[0]->setText(k.direccion_casa);
    Text_Vivienda[1]->setText(k.poblacion_casa);
    Text_Vivienda[2]->setText(k.provincia_casa);
    Text_Vivienda[3]->setText(k.codigo_postal_casa);
    Text_Vivienda[4]->setText(texto_medida(k.m2));
    Text_Vivienda[14]->setText(texto_medida(k.parcela));
    Text_Vivienda[5]->setText(texto_entero(k.habitaciones));
    Text_Vivienda[15]->setText(texto_entero(k.aseos));
    Text_Vivienda[6]->setText(texto_entero(k.banos));
    Combo_Tipo->setEditText(k.tipo);
    elegir_opcion(grupo_aire, textos_si_no_opcion, k.aire_acondicionado);
    elegir_opcion(grupo_garaje, textos_si_no_opcion, k.garaje);
    elegir_opcion(grupo_terraza, textos_si_no, k.terraza);
    elegir_opcion(grupo_modo, textos_modo, k.modo);
    // Only a Null caption falls back to the program setting, and then to "% IVA". A caption stored
    // as empty text is shown empty.
    Text_Impuesto->setText(
        k.impuesto_text ? *k.impuesto_text
                        : (g_ajustes.texto_impuesto.isEmpty() ? QStringLiteral("% IVA") : g_ajustes.texto_impuesto));
    mostrar_importes(k);
    // Null and 0 both hide the retention and empty its box. A stored 0 is not lost by that: the
    // snapshot holds the same empty text, so the column does not count as changed.
    const bool retencion = k.retencion && *k.retencion != 0;
    Label_Retencion->setVisible(retencion);
    Text_Vivienda[11]->setVisible(retencion);
    Text_Vivienda[11]->setText(retencion ? formato_numero(*k.retencion) : QString());
    Text_Observaciones->setPlainText(k.notas);
    Combo_Certificado->setEditText(k.certificado_energetico);

    // The season prices shown belong to this property: read them again when the tab shows.
    temporadas_cargadas = false;
    preparar_grid_temporadas();
    // When the prices tab is already in front, currentChanged does not fire, so its handler is
    // called by hand to read the prices of the new property.
    if (SSTab->currentIndex() == 2) SSTab_Click(2);
    // Needs id_casa_ficha, which was set at the top.
    ver_fotos();
    // Has to come after the last box is filled. A snapshot taken earlier would make the card's own
    // filling look like changes by the user.
    mostrados = valores_en_pantalla();
}

// The card as text, keyed by column name. The same method makes both the snapshot and the later
// state, so the comparison is between what the boxes show and not between numbers.
QHash<QString, QString> Ficha_Propietario::valores_en_pantalla() const
{
    QHash<QString, QString> v;
    // The names follow the box order of por_caja. With two of them swapped, a change in one box
    // would be reported as a change of the other column.
    const char* const propietario[] = {"nombre",   "direccion",     "apellidos", "poblacion",     "dni",  "provincia",
                                       "telefono", "codigo_postal", "banco",     "numero_cuenta", "email"};
    for (int i = 0; i < 11; ++i) v.insert(QString::fromUtf8(propietario[i]), Text_Propietario[i]->text());
    // Column and box are paired by hand because the numbers follow no column order. The key
    // "baños" is not plain ASCII, which is why the names go through fromUtf8.
    const std::pair<const char*, int> vivienda[] = {{"referencia", 13},
                                                    {"direccion_casa", 0},
                                                    {"poblacion_casa", 1},
                                                    {"provincia_casa", 2},
                                                    {"codigo_postal_casa", 3},
                                                    {"m2", 4},
                                                    {"parcela", 14},
                                                    {"habitaciones", 5},
                                                    {"baños", 6},
                                                    {"aseos", 15},
                                                    {"precio", 7},
                                                    {"comision", 8},
                                                    {"fianza", 9},
                                                    {"reserva", 10},
                                                    {"retencion", 11},
                                                    {"impuesto", 12}};
    for (const auto& [columna, caja] : vivienda) v.insert(QString::fromUtf8(columna), Text_Vivienda[caja]->text());
    const std::pair<const char*, const QButtonGroup*> grupos[] = {{"estado_civil", grupo_estado_civil},
                                                                  {"aire_acondicionado", grupo_aire},
                                                                  {"garaje", grupo_garaje},
                                                                  {"terraza", grupo_terraza},
                                                                  {"modo", grupo_modo}};
    // An option group is compared by its checked id: "No" in the garage group gives "1", and no
    // choice gives "-1".
    for (const auto& [columna, grupo] : grupos)
        v.insert(QString::fromUtf8(columna), QString::number(grupo->checkedId()));
    v.insert(QStringLiteral("tipo"), Combo_Tipo->currentText());
    v.insert(QStringLiteral("certificado_energetico"), Combo_Certificado->currentText());
    v.insert(QStringLiteral("notas"), Text_Observaciones->toPlainText());
    return v;
}

// A box typed over and then put back to its first text does not count as changed. A key missing
// from the snapshot compares as empty text, so an empty box would not be reported either.
QSet<QString> Ficha_Propietario::columnas_cambiadas() const
{
    const QHash<QString, QString> ahora = valores_en_pantalla();
    QSet<QString> r;
    for (auto i = ahora.cbegin(); i != ahora.cend(); ++i)
        if (i.value() != mostrados.value(i.key())) r.insert(i.key());
    return r;
}

void Ficha_Propietario::ver_fotos()
{
    // Cleared before anything is read, so that a property without a photo does not keep the
    // previous one's picture.
    foto_actual.clear();
    Picture_Img->clear();
    // A card for a new property has no id yet, hence no photos to look for.
    if (id_casa_ficha.isEmpty()) return;
    // The folder and the picture are read beside the windows; the picture is shown here.
    const auto [foto, imagen] = leer_aparte([casa = id_casa_ficha.toLongLong()] {
        // The id comes in by copy, and the work uses QImage, which may be used outside the GUI
        // thread. QPixmap may not, so the conversion waits until the result is back.
        const QStringList fotos = fotos_casa(casa, 1);
        if (fotos.isEmpty()) return std::pair(QString(), QImage());
        acceso_disco("lectura de imagen", fotos.first());
        return std::pair(fotos.first(), QImage(fotos.first()));
    });
    // Covers both a property without photos and a file that could not be read as an image. In both
    // cases foto_actual stays empty.
    if (imagen.isNull()) return;
    foto_actual = foto;
    // Scaled to fit inside the label without distortion, so one side may stay shorter than the
    // label.
    Picture_Img->setPixmap(
        QPixmap::fromImage(imagen).scaled(Picture_Img->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// --- owner copy ----------------------------------------------------------------------------

void Ficha_Propietario::activar()
{
    // The id is set elsewhere before the card comes to the front. A successful copy clears it, so
    // later activations do not overwrite the boxes again.
    if (!g_casas.id_casa_propietario_copiar.isEmpty()) copiar_propietario();
}

// Fills the owner's boxes from another property of the same owner. If the read fails or finds
// nothing, the id stays set and the next activation tries again.
void Ficha_Propietario::copiar_propietario()
{
    std::optional<Casa> origen;
    bool ok = false;
    // An id that is not a number leaves `ok` false, skips the read and ends in the same message as
    // a property that was not found.
    const qint64 id = g_casas.id_casa_propietario_copiar.toLongLong(&ok);
    try {
        if (ok) origen = leer_aparte([id] { return leer_casa(id); });
    } catch (const ErrorBD& e) {
        // A failed read is not an owner that is gone: its reason is said.
        mostrar_error(e);
        return;
    }
    if (!origen) {
        mensaje(QStringLiteral("No se han encontrado los datos del propietario, vuelva a seleccionarlo"),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    const Propietario& p = origen->propietario;
    const auto owner = por_caja(p);
    // A Null column leaves its box as it was; an empty text empties it.
    for (int i = 0; i < 11; ++i)
        if (!owner[i]->isNull()) Text_Propietario[i]->setText(*owner[i]);
    // An unknown or empty status leaves the chosen option alone, unlike elegir_opcion, which would
    // clear the group.
    const int estado = textos_estado_civil.indexOf(p.estado_civil);
    if (estado >= 0) Estado_Civil[estado]->setChecked(true);
    // These three keep the values as read from the source property, while the user may go on
    // editing the boxes. propagar_propietario needs the old ones.
    nombre_copiado = p.nombre;
    apellidos_copiado = p.apellidos;
    telefono_copiado = p.telefono;
    // Cleared last because the boxes' change handler tests it. Cleared before the filling, it
    // would leave cambios_propietario false, and the save would not offer to update the other
    // properties.
    g_casas.id_casa_propietario_copiar.clear();
}

// The reverse of the filling in mostrar_casa. It reads the owner's side of the card for a save and
// again for the propagation.
Propietario Ficha_Propietario::propietario_en_pantalla() const
{
    Propietario p;
    const auto owner = por_caja(p);
    for (int i = 0; i < 11; ++i) *owner[i] = Text_Propietario[i]->text();
    p.estado_civil = opcion_elegida(grupo_estado_civil, textos_estado_civil);
    return p;
}

// --- saving ----------------------------------------------------------------------------------

std::optional<Casa> Ficha_Propietario::leer_pantalla()
{
    // Checks run from the owner to the property and stop at the first refusal, which has already
    // told the user why. An empty result thus needs no further message from the caller.
    if (Text_Propietario[0]->text().isEmpty() || Text_Propietario[2]->text().isEmpty()) {
        mensaje(QStringLiteral("Como minimo tienes que rellenar el Nombre y Apellidos del propietario"),
                Botones::Aceptar, Icono::Critico);
        return std::nullopt;
    }
    if (Text_Vivienda[13]->text().isEmpty()) {
        mensaje(QStringLiteral("Debes indicar una referencia"), Botones::Aceptar, Icono::Critico);
        Text_Vivienda[13]->setFocus();
        return std::nullopt;
    }
    Casa k;
    // The hand-over value says what the save does: "1" stores a new property, anything
    // else updates the one shown (a card showing none always stores a new one).
    const bool nueva = g_casas.ficha_casa_nueva == QLatin1String("1") || id_casa_ficha.isEmpty();
    // Id 0 is the mark of a new property. Guardar_Casa_Click tests it to decide between adopting a
    // new id and reporting a change.
    k.id = nueva ? 0 : id_casa_ficha.toLongLong();
    k.propietario = propietario_en_pantalla();
    k.referencia = Text_Vivienda[13]->text();
    k.direccion_casa = Text_Vivienda[0]->text();
    // The town comes from the text box, not from Combo_Poblacion, which shares its place.
    k.poblacion_casa = Text_Vivienda[1]->text();
    k.provincia_casa = Text_Vivienda[2]->text();
    k.codigo_postal_casa = Text_Vivienda[3]->text();
    k.tipo = Combo_Tipo->currentText();
    // The groups give the stored texts, so the third option is saved as "Opcion" although the
    // screen shows "Opción".
    k.aire_acondicionado = opcion_elegida(grupo_aire, textos_si_no_opcion);
    k.garaje = opcion_elegida(grupo_garaje, textos_si_no_opcion);
    k.terraza = opcion_elegida(grupo_terraza, textos_si_no);
    k.modo = opcion_elegida(grupo_modo, textos_modo);
    k.notas = Text_Observaciones->toPlainText();
    k.certificado_energetico = Combo_Certificado->currentText();

    // Every number box is read before anything is written.
    const std::pair<int, std::optional<double>*> decimales[] = {{4, &k.m2},         {14, &k.parcela}, {7, &k.precio},
                                                                {8, &k.comision},   {9, &k.fianza},   {10, &k.reserva},
                                                                {11, &k.retencion}, {12, &k.impuesto}};
    // The measures, boxes 4 and 14, pass an empty name and so take the plain conversion. The other
    // boxes pass their caption, and 8, 11 and 12 are read as percentages. The first refused box
    // ends the reading and holds the focus.
    for (const auto& [caja, valor] : decimales)
        if (!leer_caja(Text_Vivienda[caja], false, *valor, caja == 4 || caja == 14 ? QString() : nombre_importe(caja),
                       es_porcentaje(caja)))
            return std::nullopt;
    // Counts are read as decimals first, so that "2,5" can be recognised and refused rather than
    // cut to 2.
    const std::pair<int, std::optional<qint64>*> enteros[] = {{5, &k.habitaciones}, {6, &k.banos}, {15, &k.aseos}};
    for (const auto& [caja, valor] : enteros) {
        std::optional<double> n;
        if (!leer_caja(Text_Vivienda[caja], true, n)) return std::nullopt;
        // leer_caja has already refused fractions and values outside 0 to 2e9, so the cast loses
        // nothing. An empty box skips the assignment, which keeps it apart from 0.
        if (n) *valor = qint64(*n);
    }
    // A commission whose client price would pass the range is refused, not clipped.
    if (k.precio && k.comision && !precio_cliente_en_rango(*k.precio, *k.comision)) {
        // Needs both a price and a commission; with either one empty there is no client price to
        // check. The message and the focus go to the commission, box 8.
        avisar_importe_grande(ImporteGrande(nombre_importe(8), ImporteGrande::Causa::PrecioCliente));
        Text_Vivienda[8]->setFocus();
        return std::nullopt;
    }
    return k;
}

// An amount box's caption without its colon, as the refusal names it.
QString Ficha_Propietario::nombre_importe(int caja) const
{
    // Box 12 has an editable caption and box 11 a renamed one, so neither can be found as
    // Label3(n). Other numbers must belong to a box made by caja(), because the search result is
    // used without a test.
    const QString rotulo = caja == 12   ? Text_Impuesto->text()
                           : caja == 11 ? Label_Retencion->text()
                                        : findChild<QLabel*>(QStringLiteral("Label3(%1)").arg(caja))->text();
    // "Fianza:" becomes "Fianza". A caption without a colon, as "% IVA" may be, is just trimmed.
    return rotulo.endsWith(u':') ? rotulo.chopped(1).trimmed() : rotulo.trimmed();
}

// Reads the season prices from the grid. An empty list means there is nothing to store and the
// save goes on; an empty optional means an amount was refused and the save must stop.
std::optional<QVector<ImporteTemporada>> Ficha_Propietario::leer_importes()
{
    QVector<ImporteTemporada> r;
    // A grid never filled from the catalogue leaves the stored amounts alone.
    if (!temporadas_cargadas) return r;
    for (int fila = 0; fila < grid_temporadas->rowCount(); ++fila) {
        // Column 0 holds the season's id, column 1 its name and column 2 the amount. Rows without
        // an id stand for no season and are passed over.
        const QTableWidgetItem* id = grid_temporadas->item(fila, 0);
        if (!id || id->text().isEmpty()) continue;
        // QTableWidget returns a null pointer for a cell that was never set, so both the amount
        // and the name are tested before use.
        const QTableWidgetItem* celda = grid_temporadas->item(fila, 2);
        QString texto = celda ? celda->text() : QString();
        const QTableWidgetItem* nombre = grid_temporadas->item(fila, 1);
        const auto n = convertir_importe(texto, nombre ? nombre->text() : QString());
        if (!n) {
            // The prices tab is brought forward first, so that the cell marked next is one the
            // user can see.
            SSTab->setCurrentIndex(2);
            poner_celda_actual(grid_temporadas, fila, 2);
            return std::nullopt;
        }
        r.push_back({id->text().toLongLong(), redondear_centimos(*n)});
    }
    return r;
}

// Both readings finish before the write begins, so a refused box or price leaves the database
// untouched. No column set is passed for a new property or when there is no snapshot.
void Ficha_Propietario::Guardar_Casa_Click()
{
    const std::optional<Casa> casa = leer_pantalla();
    if (!casa) return;
    // Tests for a refusal, not for an empty list: a card whose prices tab was never filled goes on
    // with no amounts.
    const auto importes = leer_importes();
    if (!importes) return;
    // A stored property takes only the columns whose box the user changed: what the
    // card shows another way (a measure, an amount to two decimals) stays as stored.
    const std::optional<QSet<QString>> columnas =
        casa->id == 0 || mostrados.isEmpty() ? std::nullopt : std::optional<QSet<QString>>(columnas_cambiadas());
    const QDateTime ahora = QDateTime::currentDateTime();
    Guardado r;
    try {
        // The lambda may hold references to locals because its result is needed here, so it has
        // finished before they go away.
        r = guardar_aparte([&] { return guardar_casa(*casa, *importes, ahora, columnas); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // This outcome and the next come back as results, not as exceptions. Both return before the
    // snapshot is renewed, so the user's changes still count as changes at the next attempt.
    if (r.resultado == ResultadoGuardar::DireccionExiste) {
        mensaje(QStringLiteral("La vivienda ya existe, indica otra direccion."));
        return;
    }
    if (r.resultado == ResultadoGuardar::NoExiste) {
        mensaje(QStringLiteral("No se ha podido modificar la vivienda: ya no existe en la base de datos."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    // Shows the amounts as kept: 450 typed in the price box now reads with two decimals.
    mostrar_importes(*casa);
    // Taken after the amounts are rewritten. In the other order, the reformatted text would differ
    // from the snapshot and be reported as changed at the next save.
    mostrados = valores_en_pantalla();
    if (casa->id == 0) {
        // The card adopts the id given by the database, and the shared ids below point the other
        // screens at the new property.
        id_casa_ficha = QString::number(r.id);
        g_casas.id_casa_actual = id_casa_ficha;
        g_casas.id_casa_seleccionada = id_casa_ficha;
        mensaje(QStringLiteral("La información de la vivienda ha sido almacenada correctamente."), Botones::Aceptar,
                Icono::Informacion);
        // The id alone is not enough: while the flag is "1", leer_pantalla would treat the next
        // save as new and store the property a second time.
        g_casas.ficha_casa_nueva = QStringLiteral("0");
        modo_casa_guardada();
    } else {
        mensaje(QStringLiteral("La información ha sido modificada correctamente."), Botones::Aceptar,
                Icono::Informacion);
    }
    // Reached once the property itself is stored, so a refused or failed save leaves the owner's
    // other properties alone.
    if (cambios_propietario) propagar_propietario();
}

// Carries the owner's data to the other properties after the user agrees. Any answer other than
// yes ends it without a write.
void Ficha_Propietario::propagar_propietario()
{
    if (mensaje(QStringLiteral("Se ha detectado cambios en los datos del propietario. ¿Desea actualizar todas las "
                               "fichas del propietario en el caso de que tenga varias propiedades?"),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    // Holds the owner as copied, not as now on screen. With telephone 111 copied and then changed
    // to 222, `copiado` has 111 and `datos` has 222. The other fields stay unset.
    Propietario copiado;
    copiado.nombre = nombre_copiado;
    copiado.apellidos = apellidos_copiado;
    copiado.telefono = telefono_copiado;
    try {
        // The boxes are read here, before the separate work starts, so that the work does not
        // touch any widget.
        const Propietario datos = propietario_en_pantalla();
        guardar_aparte([&] { return propagar_datos_propietario(copiado, datos); });
    } catch (const ErrorBD& e) {
        // The property's own save is already complete at this point and is not undone by a failure
        // here.
        mostrar_error(e);
        return;
    }
    mensaje(traducir(QStringLiteral("La ficha del propietario ha sido modificada en sus otras viviendas")),
            Botones::Aceptar, Icono::Informacion);
}

} // namespace velmora
