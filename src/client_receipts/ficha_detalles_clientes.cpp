#include "client_receipts/ficha_detalles_clientes.h"

#include "client_receipts/ficha_pago.h"
#include "client_receipts/recibos_datos.h"
#include "client_receipts/recibos_servicios.h"
#include "client_receipts/todos_r_clientes.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/listas_meses.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_recibos.h"
#include "properties/casas_servicios.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace velmora {

namespace {

const QString REMESAS = QStringLiteral("Ficha_Remesas_SEPA");

QString anio_actual() { return QString::number(QDate::currentDate().year()); }

} // namespace

Ficha_Detalles_Clientes::Ficha_Detalles_Clientes(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Detalles_Clientes"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setObjectName(QStringLiteral("Cerrar"));
    Actualizar = Menu->addAction(QStringLiteral("Actualizar Detalles"), this,
                                 &Ficha_Detalles_Clientes::iniciar_detalles);
    Actualizar->setObjectName(QStringLiteral("Actualizar"));
    Crear_Remesa = Menu->addAction(QStringLiteral("Crear Remesa (SEPA)"), this, &Ficha_Detalles_Clientes::crear_remesa);
    Crear_Remesa->setObjectName(QStringLiteral("Crear_Remesa"));
    const int arriba = Menu->sizeHint().height();
    setFixedSize(px(14655), px(8100) + arriba);
    Menu->setGeometry(0, 0, width(), arriba);
    auto* fondo = crear_control<QWidget>(this, QStringLiteral("Fondo"), 0, 0, 14655, 8100);
    fondo->move(0, arriba);

    Label1 = crear_titulo(fondo, QStringLiteral("Detalles de Pagos de Clientes"), 14535, 60, 75);
    Label1->setObjectName(QStringLiteral("Label1"));
    crear_etiqueta(fondo, QStringLiteral("Label_Detalles_0"), QStringLiteral("Mes:"), 150, 510, 450, 255);
    Combo_Mes = crear_control<Desplegable>(fondo, QStringLiteral("Combo_Mes"), 600, 465, 1800, 315);
    crear_etiqueta(fondo, QStringLiteral("Label_Detalles_1"), QStringLiteral("Año:"), 2550, 510, 450, 255);
    Combo_Año = crear_control<Desplegable>(fondo, QStringLiteral("Combo_Año"), 3030, 465, 1200, 315);
    for (Desplegable* c : {Combo_Mes, Combo_Año}) c->setEditable(true);
    Picture_Imprimir = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Imprimir"), 4380, 400, 525, 450);
    Picture_Imprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Picture_Imprimir->setToolTip(QStringLiteral("Imprimir"));
    Label_Mes = crear_etiqueta(fondo, QStringLiteral("Label_Mes"), QString(), 5000, 420, 5500, 420);
    Label_Mes->setAlignment(Qt::AlignCenter);
    Label_Mes->setFont(letra(QStringLiteral("Verdana"), 14.25, true));
    Command_Emitir = crear_boton(fondo, QStringLiteral("Command_Emitir"), QStringLiteral("Emitir Todos"), 12600, 435,
                                 1900, 390);
    auto* barra = crear_control<QFrame>(fondo, QStringLiteral("Picture1"), 0, 960, 14655, 30);
    barra->setFrameShape(QFrame::HLine);

    const int x[] = {120, 4995, 9870};
    Label_Emitidos = crear_etiqueta(fondo, QStringLiteral("Label_Emitidos"),
                                    QStringLiteral("Recibos Emitidos y Cobrados"), x[0], 1080, 4650, 255);
    Label_Pendiente = crear_etiqueta(fondo, QStringLiteral("Label_Pendiente"),
                                     QStringLiteral("Recibos Pendientes de Cobro"), x[1], 1080, 4650, 255);
    Label2 = crear_etiqueta(fondo, QStringLiteral("Label2"), QStringLiteral("Recibos NO EMITIDOS"), x[2], 1080, 4650,
                            255);
    for (QLabel* l : {Label_Emitidos, Label_Pendiente, Label2}) poner_negrita(l);
    auto grid = [&](const QString& nombre, int izquierda) {
        auto* g = crear_control<GridLista>(fondo, nombre, izquierda, 1380, 4650, 6120);
        g->ordenar_al_pulsar(false); // the lists keep the database's order
        return g;
    };
    Grid_Cobrados = grid(QStringLiteral("Grid_Cobrados"), x[0]);
    Grid_Pendientes = grid(QStringLiteral("Grid_Pendientes"), x[1]);
    Grid_No_Emitidos = grid(QStringLiteral("Grid_No_Emitidos"), x[2]);
    const QVector<ColumnaLista> recibos = {{QStringLiteral("ID"), 0, Dato::Entero},
                                           {QStringLiteral("Vivienda"), 2200},
                                           {QStringLiteral("Cliente"), 2100}};
    Grid_Cobrados->poner_columnas(recibos);
    Grid_Pendientes->poner_columnas(recibos);
    Grid_No_Emitidos->poner_columnas({{QStringLiteral("ID"), 0},
                                      {QStringLiteral("Vivienda"), 2200},
                                      {QStringLiteral("Cliente"), 2100},
                                      {QStringLiteral("id_casa"), 0, Dato::Entero},
                                      {QStringLiteral("id_cliente"), 0, Dato::Entero},
                                      {QStringLiteral("importe_alquiler"), 0, Dato::Numero}});

    al_escoger(Combo_Mes, this, [this](int) {
        if (!Combo_Año->currentText().isEmpty()) mostrar_mes_elegido();
    });
    for (GridLista* g : {Grid_Cobrados, Grid_Pendientes})
        connect(g, &GridLista::pulsada, this, [this, g](int fila, int) {
            if (const qint64 id = g->id(fila)) abrir_recibo_cliente(id, this);
        });
    connect(Grid_No_Emitidos, &GridLista::pulsada, this, [this](int fila, int) {
        const QString direccion = Grid_No_Emitidos->texto(fila, NoEmitidaDireccion);
        if (direccion.isEmpty()) return;
        // The property goes by its id; Ficha_Pago takes the panel's month and year.
        preseleccionar_casa(Grid_No_Emitidos->valor(fila, NoEmitidaIdCasa).toLongLong(), direccion);
        mostrar_pantalla<Ficha_Pago>(this);
    });
    connect(Command_Emitir, &QPushButton::clicked, this, &Ficha_Detalles_Clientes::emitir_todos_recibos);
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ficha_Detalles_Clientes::imprimir);
}

Ficha_Detalles_Clientes::~Ficha_Detalles_Clientes() { g_recibos.preseleccionar_mes_pago = 0; }

void Ficha_Detalles_Clientes::cargar()
{
    g_recibos.mes_detalles.clear();
    g_recibos.anio_detalles.clear();
    g_recibos.preseleccionar_mes_pago = -1;
    for (GridLista* g : {Grid_Cobrados, Grid_Pendientes, Grid_No_Emitidos}) colorear_grid(g);
    pintar_control(Label_Mes, g_paleta.color_letra, QPalette::WindowText);
    pintar_control(Label_Emitidos, g_paleta.color_letra_titulo, QPalette::WindowText);
    pintar_control(Label_Pendiente, g_paleta.color_borrar, QPalette::WindowText);
    QPalette p = Label2->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Label2->setPalette(p);
    QPalette b = Command_Emitir->palette();
    b.setColor(QPalette::Button, Qt::white);
    Command_Emitir->setPalette(b);
    iniciar_detalles();
}

void Ficha_Detalles_Clientes::activar()
{
    // The remittances take the panel's month once their screen exists.
    Crear_Remesa->setEnabled(pantalla_registrada(REMESAS));
}

void Ficha_Detalles_Clientes::iniciar_detalles()
{
    rellenar_lista_meses(Combo_Mes);
    rellenar_lista_anios(Combo_Año, {{"recibos_clientes", "año"}});
    poner_texto_lista(Combo_Año, anio_actual());
    if (g_recibos.mes_detalles.isEmpty()) g_recibos.mes_detalles = mes_actual();
    if (g_recibos.anio_detalles.isEmpty()) g_recibos.anio_detalles = anio_actual();
    poner_texto_lista(Combo_Mes, g_recibos.mes_detalles);
    detalles_recibos(g_recibos.mes_detalles, g_recibos.anio_detalles);
}

void Ficha_Detalles_Clientes::mostrar_mes_elegido()
{
    if (Combo_Mes->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione primero el mes."), Botones::Aceptar, Icono::Critico);
        return;
    }
    g_recibos.mes_detalles = Combo_Mes->currentText();
    g_recibos.anio_detalles = Combo_Año->currentText();
    detalles_recibos(g_recibos.mes_detalles, g_recibos.anio_detalles);
}

void Ficha_Detalles_Clientes::detalles_recibos(const QString& mes, const QString& anio)
{
    Label_Mes->setText(mes + u' ' + anio);
    // The rows shown stay until each list's new rows replace them.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The loading bar runs to the month's rentals and moves with every row listed.
    // Every read runs beside the windows, on a reader with a connection of its own (the
    // reload after Emitir Todos too: the worker's commit left this side's cache cold).
    // Counted beside the windows while the loading window shows.
    LecturaAdelantada cuenta([&] { return contar_alquileres_del_mes(mes, anio); });
    mostrar_cargando();
    try {
        poner_total_cargando(cuenta.tomar());
    } catch (const ErrorBD&) {
        poner_total_cargando(1); // the read below reports the failure
    }
    GridLista* const listas[] = {Grid_Cobrados, Grid_Pendientes, Grid_No_Emitidos};
    int llenadas = 0;
    try {
        auto llenar = [&](GridLista* g, const ConsultaLista& q, int columna_id) {
            g->llenar_entera([q] { return abrir_cursor(q.sql, q.params); }, columna_id);
            ++llenadas;
        };
        llenar(Grid_Cobrados, consulta_recibos_del_mes(mes, anio, true), 0);
        llenar(Grid_Pendientes, consulta_recibos_del_mes(mes, anio, false), 0);
        // The rentals without a receipt are found (by parts, in a table of the reader's
        // own connection) and listed on the reader.
        Grid_No_Emitidos->llenar_entera(
            [mes, anio] {
                const ConsultaLista q = listar_no_emitidos(mes, anio);
                return abrir_cursor(q.sql, q.params);
            },
            NoEmitidaAlquiler);
    } catch (const ErrorBD& e) {
        // The lists end their fill whatever failed; what was read stays, and the lists not
        // read yet show no other month's rows.
        for (size_t i = size_t(llenadas) + 1; i < std::size(listas); ++i) listas[i]->vaciar();
        cerrar_cargando();
        QApplication::restoreOverrideCursor();
        mostrar_error(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    for (GridLista* g : {Grid_Cobrados, Grid_Pendientes, Grid_No_Emitidos}) g->fila_vacia_si_no_hay();
    g_comun.total_registros = QStringLiteral("0");
    cerrar_cargando();
    QApplication::restoreOverrideCursor();
}

void Ficha_Detalles_Clientes::emitir_todos_recibos()
{
    QVector<qint64> alquileres;
    for (int f = 0; f < Grid_No_Emitidos->filas(); ++f)
        if (const qint64 id = Grid_No_Emitidos->id(f)) alquileres << id;
    ResultadoEmision r;
    // The receipts take the month and year of the lists shown on purpose, not the boxes'
    // texts: a year typed without choosing a month again would issue the shown month's
    // rentals under another year.
    // A large month takes a while: written and committed on a worker, beside the windows,
    // the loading window's bar moving with each part written.
    try {
        trabajo_aparte(QString(), [&](AvanceTrabajo& avance) {
            // plantillas.ini is read there too.
            const QString plantilla = plantilla_predeterminada_clientes();
            r = velmora::emitir_todos_recibos(alquileres, g_recibos.mes_detalles, g_recibos.anio_detalles,
                                              QDate::currentDate(), plantilla, [&avance](int hechos, int total) {
                                                  avance.poner_total(std::max(total, 1));
                                                  avance.poner_hechos(hechos);
                                              });
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // Rentals left out are told on their own, before the usual question.
    QStringList omitidos;
    if (r.sin_casa_o_cliente > 0)
        omitidos << QStringLiteral("Alquileres cuya vivienda o cliente no se encuentra: %1").arg(r.sin_casa_o_cliente);
    if (r.ya_emitidos > 0)
        omitidos << QStringLiteral("Alquileres que ya tienen recibo de ese mes: %1").arg(r.ya_emitidos);
    // None issued here because another workstation issued them meanwhile: said as it is.
    const bool otro_puesto = r.creados == 0 && r.ya_emitidos > 0;
    if (!omitidos.isEmpty() && !(otro_puesto && r.sin_casa_o_cliente == 0))
        mensaje(QStringLiteral("No se han creado los recibos de estos alquileres:\n\n") + omitidos.join(u'\n'),
                Botones::Aceptar, Icono::Exclamacion);
    const QString texto = otro_puesto ? QStringLiteral(
                              "No se ha creado ningún recibo: otro puesto ya los había emitido.\n\n¿Actualizar "
                              "Listado?")
                                      : QStringLiteral("Los recibos han sido creados, ¿Actualizar Listado?");
    // The update lists again the month issued, whatever the boxes were typed to meanwhile.
    if (mensaje(texto, Botones::SiNo) == Respuesta::Si) {
        poner_texto_lista(Combo_Mes, g_recibos.mes_detalles);
        poner_texto_lista(Combo_Año, g_recibos.anio_detalles);
        detalles_recibos(g_recibos.mes_detalles, g_recibos.anio_detalles);
    }
}

void Ficha_Detalles_Clientes::imprimir()
{
    if (Combo_Mes->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione el mes desde la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (Combo_Año->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione el año desde la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return;
    }
    ver_Todos_R_Clientes(Combo_Mes->currentText(), Combo_Año->currentText(), this);
}

void Ficha_Detalles_Clientes::crear_remesa()
{
    // mes_detalles and anio_detalles hold the month and year the lists show.
    abrir_pantalla(REMESAS, this);
}

} // namespace velmora
