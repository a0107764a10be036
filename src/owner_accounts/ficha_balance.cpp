/*
 * Shows, for one property and a chosen month and year, the owner's gains, the expenses and the
 * difference, and prints that same balance as an HTML page. cargar prepares the boxes and empties
 * the grids, and activar takes a property handed over through g_casas. A handed-over property and
 * one chosen in the list both go through Combo_Casas_Click, which settles id_casa_ and then runs
 * Command_Mostrar_Click to fill the grids and write the totals. pagina_balance takes its figures
 * from those grids and labels, so they must be filled before printing.
 */
#include "owner_accounts/ficha_balance.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/informes.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/listas_meses.h"
#include "core/paginas_html.h"
#include "core/servicios.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "owner_accounts/ganancias_datos.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <array>
#include <cmath>

namespace velmora {

namespace {

qint64 total_centimos(const GridLista* g, int columna)
{
    qint64 t = 0;
    for (int i = 0; i < g->filas(); ++i) t += centimos_de(g->valor(i, columna).toDouble());
    return t;
}

QString importe(qint64 c) { return texto_centimos(c) + u' ' + g_ajustes.simbolo_moneda; }

// A label 5000 wide from 9500, so its right edge falls at 14500. The background has to be filled
// explicitly, since a label otherwise lets its parent show through and the white text would lose
// its contrast.
QLabel* total(QWidget* padre, const QString& nombre, const QString& texto, int arriba, const QColor& fondo)
{
    QLabel* l = crear_etiqueta(padre, nombre, texto, 9500, arriba, 5000, 285);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poner_negrita(l);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

} // namespace

Ficha_Balance::Ficha_Balance(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Balance"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    crear_titulo(c, QStringLiteral("Balance - Ganacias / Gastos Propietario"), 14500);
    crear_etiqueta(c, QStringLiteral("Label_Vivienda"), QStringLiteral("Vivienda:"), 120, 450, 1000, 285);
    Combo_Casas = crear_control<Desplegable>(c, QStringLiteral("Combo_Casas"), 1150, 420, 4500, 330);
    // Being editable, the box can hold an address that was typed and not chosen; the show and
    // print methods check for that before they rely on id_casa_.
    Combo_Casas->setEditable(true);
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 5700, 375, 450, 420);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    crear_etiqueta(c, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 6400, 450, 600, 285);
    Combo_Mes = crear_control<Desplegable>(c, QStringLiteral("Combo_Mes"), 7000, 420, 1900, 330);
    crear_etiqueta(c, QStringLiteral("Label_Año"), QStringLiteral("Año:"), 9100, 450, 600, 285);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 9700, 420, 1300, 330);
    for (Desplegable* b : {Combo_Mes, Combo_Año}) b->setEditable(true);
    Command_Mostrar = crear_boton(c, QStringLiteral("Command_Mostrar"), QStringLiteral("Mostrar"), 11200, 400, 1300,
                                  375);

    Frame_Recibos_Clientes = crear_control<QGroupBox>(c, QStringLiteral("Frame_Recibos_Clientes"), 120, 900, 14400,
                                                      2900);
    Frame_Recibos_Clientes->setTitle(QStringLiteral("Ganancias para el Propietario"));
    Frame_Recibos_Propietarios = crear_control<QGroupBox>(c, QStringLiteral("Frame_Recibos_Propietarios"), 120, 3900,
                                                          14400, 2900);
    Frame_Recibos_Propietarios->setTitle(QStringLiteral("Gastos para el Propietario"));
    grid_propietarios = new GridLista(Frame_Recibos_Clientes);
    grid_propietarios->setObjectName(QStringLiteral("grid_propietarios"));
    colocar(grid_propietarios, 120, 300, 14100, 2450);
    // The order of these columns is relied on elsewhere: GanImporte picks the amount to add up,
    // and pagina_balance prints from column 1 on under its own headings. ID has width 0, so it
    // takes no room on the screen.
    grid_propietarios->poner_columnas(
        {{QStringLiteral("ID"), 0, Dato::Entero},
         {QStringLiteral("Dirección"), 5500},
         {QStringLiteral("Mes"), 1750},
         {QStringLiteral("Año"), 1100},
         {QStringLiteral("Importe"), 1400, Dato::Numero, {}, u' ' + g_ajustes.simbolo_moneda}});
    grid_gastos = new GridLista(Frame_Recibos_Propietarios);
    grid_gastos->setObjectName(QStringLiteral("grid_gastos"));
    colocar(grid_gastos, 120, 300, 14100, 2450);
    grid_gastos->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Titulo"), 2500},
                                 {QStringLiteral("Dirección"), 3000},
                                 {QStringLiteral("Mes"), 1750},
                                 {QStringLiteral("Año"), 1100, Dato::Entero, Qt::AlignLeft},
                                 {QStringLiteral("Importe"), 1400, Dato::Numero, {}, u' ' + g_ajustes.simbolo_moneda}});
    // Without sorting by clicks the rows keep the order they were filled in, on the screen and on
    // the printed page, which copies them row by row.
    for (GridLista* g : {grid_propietarios, grid_gastos}) g->ordenar_al_pulsar(false);

    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 120, 7000, 1600,
                                   375);
    Label_Ganancias = total(c, QStringLiteral("Label_Ganancias"), QStringLiteral("Total Ganancias:"), 6950,
                            QColor(0, 0, 128));
    Label_Gastos = total(c, QStringLiteral("Label_Gastos"), QStringLiteral("Total Gastos: -"), 7280, QColor(192, 0, 0));
    Label_Total = total(c, QStringLiteral("Label_Total"), QStringLiteral("Importe:"), 7610, QColor(0, 192, 0));

    al_escoger(Combo_Casas, this, [this](int) { Combo_Casas_Click(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    connect(Command_Mostrar, &QPushButton::clicked, this, &Ficha_Balance::Command_Mostrar_Click);
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Balance::Command_Imprimir_Click);
}

// Gives the screen its colours, blank lists and starting choices: all months, the current year and
// no property, so no balance is worked out until one is chosen.
void Ficha_Balance::cargar()
{
    for (QWidget* w : std::initializer_list<QWidget*>{this, Frame_Recibos_Clientes, Frame_Recibos_Propietarios})
        colorear_fondo(w, g_paleta.color_fondo);
    for (QWidget* w : std::initializer_list<QWidget*>{Command_Imprimir, Command_Mostrar})
        colorear_fondo(w, g_paleta.color_resalte);
    for (GridLista* g : {grid_propietarios, grid_gastos}) {
        colorear_grid(g);
        g->vaciar();
        // The blank row has id 0, by which pagina_balance recognises and skips it.
        g->fila_vacia_si_no_hay();
    }
    rellenar_lista_meses_todos(Combo_Mes);
    poner_texto_lista(Combo_Mes, QStringLiteral("Todos"));
    rellenar_lista_anios(Combo_Año, {{"recibos_propietarios", "año"}, {"gastos_generales", "fecha"}});
    poner_texto_lista(Combo_Año, QString::number(QDate::currentDate().year()));
    // A failed read of the properties is reported and loading goes on, so the rest of the screen
    // can still open.
    try {
        rellenar_combo_casas(Combo_Casas);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Clears the choice as well as the text, so that the first property of the list does not pass
    // for a chosen one.
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText({});
}

// A property handed over (picker, another screen) is taken once.
void Ficha_Balance::activar()
{
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // Both values are copied before the handover is cleared; reading them afterwards would find
    // nothing, and leaving it set would apply it again on the next activation.
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    const qint64 id = casa_preseleccionada();
    preseleccionar_casa(0, QString());
    // The id is looked up in the list's item data; a property not listed is shown by its address,
    // and casa_de_lista then works from the box in that state.
    const int i = id > 0 ? Combo_Casas->findData(id) : -1;
    if (i >= 0) Combo_Casas->setCurrentIndex(i);
    else Combo_Casas->setEditText(direccion);
    Combo_Casas_Click();
}

// Sets id_casa_ and the shared g_casas.id_casa_actual together from what the box shows. No
// property gives 0 in the one and an empty text in the other.
void Ficha_Balance::tomar_casa_mostrada()
{
    qint64 id = 0;
    try {
        id = casa_de_lista(Combo_Casas);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // An address that names no property never shows the previous one's balance.
    id_casa_ = id;
    g_casas.id_casa_actual = id > 0 ? QString::number(id) : QString();
}

void Ficha_Balance::Combo_Casas_Click()
{
    tomar_casa_mostrada();
    if (id_casa_ <= 0) {
        mensaje(QStringLiteral("Ocurrió un error al intentar seleccionar la vivienda."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The balance appears at once when all three boxes are filled; with a month or year missing it
    // waits for the button, without a message.
    if (!Combo_Año->currentText().isEmpty() && !Combo_Mes->currentText().isEmpty()
        && !Combo_Casas->currentText().isEmpty())
        Command_Mostrar_Click();
}

// Checks the three boxes, fills both lists and writes the totals. True means the lists were asked
// for with what the boxes show; false means a message was given and lists and totals were left as
// they were, which Command_Imprimir_Click takes as a reason not to print.
bool Ficha_Balance::Command_Mostrar_Click()
{
    // The box left with a typed address: the balance is of the property it shows.
    if (!muestra_lo_escogido(Combo_Casas)) tomar_casa_mostrada();
    if (id_casa_ <= 0) {
        mensaje(QStringLiteral("Debe seleccionar la vivienda en el menú desplegable"), Botones::Aceptar,
                Icono::Critico);
        return false;
    }
    if (Combo_Mes->currentText().isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar el mes"), Botones::Aceptar, Icono::Critico);
        return false;
    }
    if (Combo_Año->currentText().isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar el año"), Botones::Aceptar, Icono::Critico);
        return false;
    }
    const QString mes = Combo_Mes->currentText();
    const QString anio = Combo_Año->currentText();
    const OpcionesLlenado o{.icono_error = Icono::Critico};
    grid_gastos->llenar_lista(consulta_gastos_propietario_casa(id_casa_, mes, anio), o);
    const qint64 gastos = total_centimos(grid_gastos, GasImporte);
    Label_Gastos->setText(QStringLiteral("Total Gastos: -") + importe(gastos));
    // Both lists are of one value: no event runs between them (a turn of the wheel taken
    // here would fill both again inside this fill, leaving the second of the value before).
    grid_propietarios->llenar_lista(consulta_ganancias_casa(id_casa_, mes, anio), o);
    const qint64 ganancias = total_centimos(grid_propietarios, GanImporte);
    Label_Ganancias->setText(QStringLiteral("Total Ganancias: ") + importe(ganancias));
    // The subtraction is made in cents: gains of 1200.50 and expenses of 300.25 give 120050 -
    // 30025 = 90025, that is 900.25. Expenses above the gains give a negative result.
    Label_Total->setText(QStringLiteral("Importe: ") + importe(ganancias - gastos));
    return true;
}

// Writes the page as one HTML string: logo, gains list, expenses list and the three totals. The
// figures are taken from the grids and labels as they stand, so the page agrees with the screen
// and neither list is queried again.
QString Ficha_Balance::pagina_balance() const
{
    // The colours and the logo are read beside the windows; the rest is the grids' text.
    const auto [b, f, l, logo] = leer_aparte([] {
        // The order here must match the names b, f, l and logo that unpack the array.
        return std::array<QString, 4>{leer_color_bordes(), leer_color_tabla(), leer_color_letra_datos(),
                                      ruta_logotipo()};
    });
    QString h = QStringLiteral("<html><body>");
    h += QStringLiteral("<table border='3' cellpadding='4' style='border-collapse: collapse' bordercolor='#FFFFFF' "
                        "width='100%' id='AutoNumber4'><tr><td width='100%'><p align='right'>");
    const QString alt = QStringLiteral("Acceda a Opciones - Configuración General. para insertar su logotipo");
    if (!logo.isEmpty())
        h += QStringLiteral("<img alt='%1' border='0' src='%2' width='250' height='110'>").arg(alt, escapar_html(logo));
    else h += texto_alternativo_logo(alt);
    h += QStringLiteral("</td></tr></table>");
    // The title goes in unescaped, which works because the callers pass fixed texts without markup
    // characters.
    const auto titulo = [&](const QString& t) {
        return QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                              "bordercolor='%1' width='100%' id='AutoNumber1' bgcolor='%2'><tr><td width='100%'>"
                              "<p align='center'><b><font face='Segoe UI' size='2' color='%3'>%4</font></b></td>"
                              "</tr></table>")
            .arg(b, f, l, t);
    };
    const QString espaciador = QStringLiteral("<table border='1' style='border-collapse: collapse' "
                                              "bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");
    // cabeceras and alineaciones need one entry for each printed column, and ancho is the same
    // percentage for them all: 4 columns of 25 or 5 of 20 make 100.
    const auto tabla = [&](const GridLista* g, const QString& id, const QStringList& cabeceras, int ancho,
                           const QStringList& alineaciones) {
        QString t = QStringLiteral(
                        "<table border='1' cellpadding='2' cellspacing='4' style='border-collapse: collapse' "
                        "bordercolor='%1' width='100%' id='%2'><tr>")
                        .arg(b, id);
        for (const QString& c : cabeceras)
            t += QStringLiteral("<td width='%1%' bgcolor='%2' align='center'><font face='Segoe UI' size='2' "
                                "color='%3'>%4</font></td>")
                     .arg(ancho)
                     .arg(f, l, c);
        t += QStringLiteral("</tr>");
        for (int fila = 0; fila < g->filas(); ++fila) {
            if (g->id(fila) == 0) continue; // the empty row of an empty list
            t += QStringLiteral("<tr>");
            for (int k = 0; k < alineaciones.size(); ++k) {
                // k + 1 skips the ID column: k = 0 prints the address in the gains list and the
                // title in the expenses list.
                const QString celda = escapar_html(g->texto(fila, k + 1));
                // The cell's text goes in with the last call of arg, so a % followed by a digit
                // inside it is not taken for a placeholder.
                t += QStringLiteral("<td width='%1%' align='%2'><font face='Segoe UI' size='2'>%3</font></td>")
                         .arg(ancho)
                         .arg(alineaciones[k], celda);
            }
            t += QStringLiteral("</tr>");
        }
        return t + QStringLiteral("</table>") + espaciador;
    };
    h += titulo(QStringLiteral("Ganancias del Propietario"));
    h += tabla(grid_propietarios, QStringLiteral("AutoNumber1"),
               {QStringLiteral("Dirección Vivienda"), QStringLiteral("Mes"), QStringLiteral("Año"),
                QStringLiteral("Importe")},
               25, {QStringLiteral("left"), QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    h += titulo(QStringLiteral("Gastos del Propietario"));
    h += tabla(grid_gastos, QStringLiteral("AutoNumber2"),
               {QStringLiteral("Titulo"), QStringLiteral("Dirección Vivienda"), QStringLiteral("Mes"),
                QStringLiteral("Año"), QStringLiteral("Importe")},
               20,
               {QStringLiteral("left"), QStringLiteral("left"), QStringLiteral("left"), QStringLiteral("center"),
                QStringLiteral("right")});
    const auto total_html = [](const QString& color, const QString& texto) {
        return QStringLiteral(
                   "<td width='100%' align='right' bgcolor='%1'><font face='Segoe UI' size='2'><b>%2</b></font>"
                   "</td>")
            .arg(color, escapar_html(texto));
    };
    h += QStringLiteral("<div align='right'><table border='1' cellpadding='2' cellspacing='1' style='border-collapse: "
                        "collapse' bordercolor='#c0c0c0' width='35%' id='AutoNumber3'><tr>");
    // The three totals share one table; each joint closes a row and opens the next, and the last
    // row is closed together with the table.
    h += total_html(QStringLiteral("#15DD31"), Label_Ganancias->text()) + QStringLiteral("</tr><tr>");
    h += total_html(QStringLiteral("#EB1212"), Label_Gastos->text()) + QStringLiteral("</tr><tr>");
    h += total_html(QStringLiteral("#669ACC"), Label_Total->text());
    h += QStringLiteral("</tr></table></div></body></html>");
    return h;
}

void Ficha_Balance::Command_Imprimir_Click()
{
    // The box left with a typed address: the sheet is the balance of the property it
    // shows, never the one of the lists filled before.
    if (!muestra_lo_escogido(Combo_Casas) && !Command_Mostrar_Click()) return;
    // Building the page reads the colours and the logo, which can fail. The viewer is then not
    // opened, since it would not hold this balance.
    try {
        escribir_visor(pagina_balance());
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mostrar_visor(this);
}

} // namespace velmora
