#include "occupancy/ficha_entradas_salidas.h"

#include "clients/clientes_servicios.h"
#include "core/barra_opciones.h"
#include "core/base_datos.h"
#include "core/controles.h"
#include "core/formatos.h"
#include "core/meses.h"
#include "core/paginas_html.h"
#include "core/paleta.h"
#include "core/traspasos_casas.h"
#include "core/traspasos_clientes.h"
#include "occupancy/ocupacion_dias_datos.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int ANCHO = 14655, ALTO = 8100;

QToolButton* boton(QWidget* marco, const QString& nombre, const QString& titulo, DibujoBoton dibujo, int arriba)
{
    QToolButton* b = crear_boton_imagen(marco, nombre, titulo, dibujo, 135, arriba);
    colocar(b, 135, arriba, 1995, 600);
    return b;
}

void pintar_fila(QTableWidget* g, int fila, const QColor& color, int desde = 0)
{
    for (int c = desde; c < g->columnCount(); ++c)
        if (QTableWidgetItem* i = g->item(fila, c)) i->setBackground(color);
}

// The stripe of data row `fila` (0-based): the first white, the second highlighted...
QColor color_raya(int fila) { return color_de(fila % 2 ? g_paleta.color_resalte : g_paleta.color_fila_impar); }

} // namespace

Ficha_Entradas_Salidas::Ficha_Entradas_Salidas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Entradas_Salidas"));
    setWindowTitle(QStringLiteral("Velmora - Entradas y Salidas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), ANCHO, ALTO);
    Label_Titulo = crear_titulo(c, QStringLiteral("Entradas y Salidas por Meses"), 14610, 0, 0, 300);
    auto* mes = crear_etiqueta(c, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 4320, 465, 1100, 300);
    Combo_Meses = crear_control<QComboBox>(c, QStringLiteral("Combo_Meses"), 5490, 420, 2220, 330);
    auto* anio = crear_etiqueta(c, QStringLiteral("Label_Año"), QStringLiteral("Año:"), 7590, 450, 850, 300);
    Combo_Año = crear_control<QComboBox>(c, QStringLiteral("Combo_Año"), 8475, 420, 1545, 330);
    for (QLabel* l : {mes, anio}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QComboBox* cb : {Combo_Meses, Combo_Año}) {
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setFont(letra(QStringLiteral("Verdana"), 9));
        connect(cb, &QComboBox::activated, this, [this](int) { cargar_mes(); });
    }
    Label_Mes_Actual = crear_etiqueta(c, QStringLiteral("Label_Mes_Actual"), QString(), 105, 915, 14505, 375);
    Label_Mes_Actual->setAlignment(Qt::AlignCenter);
    Label_Mes_Actual->setFont(letra(QStringLiteral("Verdana"), 14.25, true));
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 10290, 960, 1485, 390);
    Command_Imprimir->hide();
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Entradas_Salidas::Command_Imprimir_Click);
    ProgressBar1 = crear_control<QProgressBar>(c, QStringLiteral("ProgressBar1"), 10320, 1155, 1440, 150);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    crear_etiqueta(c, QStringLiteral("Label_Salidas"), QStringLiteral("Salidas:"), 285, 1185, 1500, 210);
    grid_salidas = crear_control<QTableWidget>(c, QStringLiteral("grid_salidas"), 255, 1395, 11520, 3000);
    crear_etiqueta(c, QStringLiteral("Label_Entradas"), QStringLiteral("Entradas:"), 285, 4590, 1500, 210);
    grid_entradas = crear_control<QTableWidget>(c, QStringLiteral("grid_entradas"), 255, 4815, 11520, 3000);
    auto* nota = crear_etiqueta(c, QStringLiteral("Label_Nota"),
                                QStringLiteral("* Las entradas muestra la información de reservas"), 255, 7845, 4485, 270);
    nota->setFont(letra(QStringLiteral("Tahoma"), 8.25));
    for (QTableWidget* g : {grid_salidas, grid_entradas}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setMinimumSectionSize(0);
        g->horizontalHeader()->setSectionsClickable(false);
        connect(g, &QTableWidget::cellClicked, this, [this, g](int fila, int) { grid_Click(g, fila); });
    }

    Frame_Salidas = crear_control<QGroupBox>(c, QStringLiteral("Frame_Salidas"), 11865, 1350, 2265, 3060);
    Frame_Salidas->setTitle(QStringLiteral("Salidas"));
    Frame_Entradas = crear_control<QGroupBox>(c, QStringLiteral("Frame_Entradas"), 11850, 4785, 2265, 3045);
    Frame_Entradas->setTitle(QStringLiteral("Entradas"));
    for (int i = 0; i < 2; ++i) {
        QGroupBox* marco = i == 0 ? Frame_Entradas : Frame_Salidas;
        Picture_Ver_Vivienda[i] = boton(marco, QStringLiteral("Picture_Ver_Vivienda_%1").arg(i),
                                        QStringLiteral("Vivienda"), DibujoBoton::Ficha, 345);
        Picture_Ver_Cliente[i] = boton(marco, QStringLiteral("Picture_Ver_Cliente_%1").arg(i),
                                       QStringLiteral("Cliente"), DibujoBoton::Ficha, 1080);
        connect(Picture_Ver_Vivienda[i], &QToolButton::clicked, this, &Ficha_Entradas_Salidas::Picture_Ver_Vivienda_Click);
        connect(Picture_Ver_Cliente[i], &QToolButton::clicked, this, &Ficha_Entradas_Salidas::Picture_Ver_Cliente_Click);
    }
    Picture_Imprimir_Salidas = boton(Frame_Salidas, QStringLiteral("Picture_Imprimir_Salidas"),
                                     QStringLiteral("Imprimir"), DibujoBoton::Impresora, 1830);
    Picture_Imprimir_Entradas = boton(Frame_Entradas, QStringLiteral("Picture_Imprimir_Entradas"),
                                      QStringLiteral("Imprimir"), DibujoBoton::Impresora, 1830);
    connect(Picture_Imprimir_Salidas, &QToolButton::clicked, this, [this] { imprimir_lista(true); });
    connect(Picture_Imprimir_Entradas, &QToolButton::clicked, this, [this] { imprimir_lista(false); });
    Frame_Salidas->hide();
    Frame_Entradas->hide();
}

void Ficha_Entradas_Salidas::cargar()
{
    for (QTableWidget* g : {grid_salidas, grid_entradas}) colorear_grid(g);
    for (QWidget* w : std::initializer_list<QWidget*>{this, Frame_Salidas, Frame_Entradas})
        pintar_control(w, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Command_Imprimir, g_paleta.color_fondo);
    {
        QPalette p = Label_Mes_Actual->palette();
        p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra));
        Label_Mes_Actual->setPalette(p);
    }
    preparar_grids();
    rellenar_lista_meses(Combo_Meses);
    rellenar_lista_anios(Combo_Año);
    Label_Mes_Actual->clear();
    Combo_Meses->setCurrentIndex(-1);
    Combo_Meses->setEditText(mes_actual());
    Combo_Año->setCurrentIndex(-1);
    Combo_Año->setEditText(QString::number(QDate::currentDate().year()));
    cargar_mes();
}

void Ficha_Entradas_Salidas::preparar_grid(QTableWidget* g, bool salidas)
{
    g->clear();
    g->setColumnCount(8);
    g->setRowCount(1);
    g->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Referencia"), QStringLiteral("Dirección"),
                                  QStringLiteral("Cliente"),
                                  salidas ? QStringLiteral("Fecha Entrada") : QStringLiteral("F. Entrada"),
                                  salidas ? QStringLiteral("Fecha Salida") : QStringLiteral("F. Salida"),
                                  QStringLiteral("id_casa"), QStringLiteral("id_cliente")});
    const int anchos[] = {0, 2000, 3000, 2500, 1800, 1800, 0, 0};
    for (int c = 0; c < 8; ++c) {
        g->setColumnWidth(c, px(anchos[c]));
        g->setColumnHidden(c, anchos[c] == 0);
        g->setItem(0, c, new QTableWidgetItem);
    }
    pintar_fila(g, 0, color_raya(0));
}

void Ficha_Entradas_Salidas::preparar_grids()
{
    marcada_[0] = marcada_[1] = -1;
    Frame_Salidas->hide();
    Frame_Entradas->hide();
    preparar_grid(grid_salidas, true);
    preparar_grid(grid_entradas, false);
}

void Ficha_Entradas_Salidas::cargar_mes()
{
    if (Combo_Meses->currentText().isEmpty() || Combo_Año->currentText().isEmpty()) return;
    QString error;
    const std::optional<MesElegido> m = leer_mes_elegido(Combo_Meses->currentText(), Combo_Año->currentText(), &error);
    if (!m) {
        // The lists of the month loaded before stay.
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    EntradasSalidasMes listas;
    try {
        listas = leer_entradas_salidas(m->anio, m->mes);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    preparar_grids();
    rellenar(grid_salidas, listas.salidas);
    rellenar(grid_entradas, listas.entradas);
    Label_Mes_Actual->setText(Combo_Meses->currentText() + QLatin1Char(' ') + Combo_Año->currentText());
}

void Ficha_Entradas_Salidas::rellenar(QTableWidget* g, const QVector<FilaEntradaSalida>& filas)
{
    if (filas.isEmpty()) return;
    Command_Imprimir->show();
    g->setRowCount(filas.size());
    for (int i = 0; i < filas.size(); ++i) {
        const FilaEntradaSalida& f = filas[i];
        const QStringList textos = {QString::number(f.id), f.referencia, f.direccion, f.cliente, f.desde, f.hasta,
                                    QString::number(f.id_casa), QString::number(f.id_cliente)};
        for (int c = 0; c < textos.size(); ++c) g->setItem(i, c, new QTableWidgetItem(textos[c]));
        pintar_fila(g, i, color_raya(i));
    }
}

void Ficha_Entradas_Salidas::grid_Click(QTableWidget* g, int fila)
{
    const QTableWidgetItem* id = g->item(fila, COL_ID);
    if (!id || id->text().isEmpty()) return;
    // Each grid keeps its own highlighted row.
    int& marcada = marcada_[g == grid_salidas ? 0 : 1];
    if (marcada >= 0 && marcada < g->rowCount()) pintar_fila(g, marcada, color_raya(marcada), 1);
    marcada = fila;
    g->setCurrentCell(fila, 1);
    pintar_fila(g, fila, color_de(g_paleta.color_seleccion), 1);
    (g == grid_salidas ? Frame_Salidas : Frame_Entradas)->show();
    (g == grid_salidas ? Frame_Entradas : Frame_Salidas)->hide();
    // The row's own ids, never a lookup by the shown address or name.
    g_casas.id_casa_seleccionada = g->item(fila, COL_ID_CASA)->text();
    g_clientes.id_cliente_seleccionado = g->item(fila, COL_ID_CLIENTE)->text();
}

void Ficha_Entradas_Salidas::Picture_Ver_Vivienda_Click()
{
    if (g_casas.id_casa_seleccionada.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar la Vivienda"), Botones::Aceptar, Icono::Critico);
        return;
    }
    ver_ficha_casa(g_casas.id_casa_seleccionada);
}

void Ficha_Entradas_Salidas::Picture_Ver_Cliente_Click()
{
    if (g_clientes.id_cliente_seleccionado.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar el cliente"), Botones::Aceptar, Icono::Critico);
        return;
    }
    ver_ficha_cliente(g_clientes.id_cliente_seleccionado);
}

void Ficha_Entradas_Salidas::imprimir_lista(bool salidas)
{
    const QString titulo = (salidas ? QStringLiteral("Salidas:") : QStringLiteral("Entradas:")) + QLatin1Char(' ')
                           + Combo_Meses->currentText() + QLatin1Char(' ') + Combo_Año->currentText();
    try {
        escribir_visor(pagina_lista_entradas_salidas(titulo, salidas,
                                                     datos_de_grid(salidas ? grid_salidas : grid_entradas).filas));
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mostrar_visor(this);
}

void Ficha_Entradas_Salidas::Command_Imprimir_Click()
{
    const QString titulo = Label_Titulo->text() + QLatin1Char(' ') + Label_Mes_Actual->text();
    try {
        escribir_visor(pagina_entradas_salidas(titulo, datos_de_grid(grid_salidas).filas,
                                               datos_de_grid(grid_entradas).filas));
    } catch (const ErrorBD& e) {
        mensaje(traducir(QStringLiteral("Ocurrio un error:")) + QLatin1Char(' ') + e.descripcion() + QLatin1Char(' ')
                    + traducir(QStringLiteral("Cierre la plantilla para poder generarla de nuevo.")));
        return;
    }
    mostrar_visor(this);
}

} // namespace velmora
