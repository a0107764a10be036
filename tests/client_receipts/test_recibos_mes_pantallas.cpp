// The monthly panel, its bulk issue and print; the receipts list and its export; the month's report.
#include "client_receipts/ficha_detalles_clientes.h"
#include "client_receipts/ficha_listado_pagos.h"
#include "client_receipts/ficha_pago.h"
#include "client_receipts/recibos_servicios.h"
#include "client_receipts/todos_r_clientes.h"
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/lista.h"
#include "core/pantalla_retenida.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/meses.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_recibos.h"
#include "properties/casas_servicios.h"
#include "support/detencion.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/filas.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The pointer at each turn of the windows while a worker writes (trabajo_aparte).
std::vector<Qt::CursorShape> punteros_al_escribir;

class PantallasMes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        registrar_pantallas_recibos();
        hoy = QDate::currentDate();
        mes = mes_actual();
        anio = QString::number(hoy.year());
        ana = nuevo_cliente("Ana", "Ruiz");
        luis = nuevo_cliente("Luis", "Gil");
        sol = nueva_casa("R1", "Calle Sol 1");
        mar = nueva_casa("R2", "Calle Mar 2");
    }
    QDate hoy;
    QString mes, anio;
    qint64 ana = 0, luis = 0, sol = 0, mar = 0;
};

// "Emitir Todos" writes on a worker, beside the windows, under the hourglass: the windows
// turn while it writes; its messages are read with the ordinary pointer.
TEST_F(PantallasMes, EmitirTodosEscribeConElRelojDeArena)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    nueva_reserva("alquilados", sol, ana, inicio.addDays(-10), inicio.addDays(20));
    nueva_reserva("alquilados", mar, luis, inicio.addDays(-10), inicio.addDays(20));
    punteros_al_escribir.clear();
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso()) return;
        const QCursor* c = QApplication::overrideCursor();
        punteros_al_escribir.push_back(c ? c->shape() : Qt::ArrowCursor);
    });
    turnos.start(0);
    std::vector<Qt::CursorShape> al_preguntar;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), 2);
        mensajes.responder({Respuesta::No});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        const QCursor* c = QApplication::overrideCursor();
        al_preguntar.push_back(c ? c->shape() : Qt::ArrowCursor);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    turnos.stop();
    EXPECT_FALSE(punteros_al_escribir.empty()) << "the receipts were not written on a worker";
    EXPECT_EQ(std::count(punteros_al_escribir.begin(), punteros_al_escribir.end(), Qt::WaitCursor),
              std::ptrdiff_t(punteros_al_escribir.size()));
    EXPECT_EQ(filas("recibos_clientes"), 2);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("Los recibos han sido creados, ¿Actualizar Listado?"));
    EXPECT_EQ(al_preguntar, std::vector<Qt::CursorShape>{Qt::ArrowCursor}); // the wait ended with the writing
}

// The receipts the worker writes, counted by a trigger of the receipts' table through a
// function each new connection of this process gets (the worker's own among them): at
// the receipt `detener_en` the worker stops until the screens' side has looked.
std::atomic<int> recibos_escritos{0};
int detener_en = 0;
Detencion detencion;

void recibo_escrito(sqlite3_context* contexto, int, sqlite3_value**)
{
    if (++recibos_escritos == detener_en) detencion.detener();
    sqlite3_result_null(contexto);
}

int registrar_recibo_escrito(sqlite3* db, char**, const sqlite3_api_routines*)
{
    return sqlite3_create_function(db, "recibo_escrito", 0, SQLITE_UTF8, nullptr, recibo_escrito, nullptr, nullptr);
}

// While it lives, every receipt written on a connection opened meanwhile is counted.
struct RecibosContados {
    explicit RecibosContados(int detener)
    {
        recibos_escritos = 0;
        detener_en = detener;
        detencion.reiniciar();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(registrar_recibo_escrito));
        ejecutar_sql(QStringLiteral("create trigger recibo_contado after insert on recibos_clientes "
                                    "begin select recibo_escrito(); end"));
    }
    ~RecibosContados()
    {
        ejecutar_sql(QStringLiteral("drop trigger recibo_contado"));
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(registrar_recibo_escrito));
    }
    RecibosContados(const RecibosContados&) = delete;
    RecibosContados& operator=(const RecibosContados&) = delete;
};

// A month of more rentals than one part of receipts: the loading window's bar stands
// between its start and its end while the worker writes the last part, the parts before
// it done and shown.
TEST_F(PantallasMes, LaBarraDeEmitirTodosSeMueveConLasPartesEscritas)
{
    constexpr int kAlquileres = 600;
    const QDate inicio(hoy.year(), hoy.month(), 1);
    ejecutar_sql(QStringLiteral("insert into alquilados (id_casa, id_cliente, modo, fecha_desde, fecha_hasta, importe) "
                                "select ?, ?, 'Temporada', ?, ?, 500 from (with recursive n(v) as (select 1 union all "
                                "select v + 1 from n where v < ?) select v from n)"),
                 {sol, ana, inicio.addDays(-10), inicio.addDays(20), kAlquileres});
    const RecibosContados contados(kAlquileres);
    int valor = -1, maximo = -1;
    QTimer mira;
    vigilar_durante_esperas(&mira);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        if (!detencion.mostrado()) return;
        if (const form_cargando* v = ventana_cargando()) {
            valor = v->ProgressBar1->value();
            maximo = v->ProgressBar1->maximum();
        }
        detencion.soltar();
    });
    mira.start(1);
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), kAlquileres);
        mensajes.responder({Respuesta::No});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    mira.stop();
    EXPECT_EQ(recibos_escritos.load(), kAlquileres);
    EXPECT_EQ(filas("recibos_clientes"), kAlquileres);
    EXPECT_EQ(maximo, kAlquileres);
    EXPECT_GT(valor, 0) << "the bar did not move with the parts written";
    EXPECT_LT(valor, kAlquileres) << "the bar ran ahead of the receipts written";
}

TEST_F(PantallasMes, ThePanelShowsTheMonthAndEmitirTodosIssuesOnceWithItsCounts)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    nueva_reserva("alquilados", sol, ana, inicio.addDays(-10), inicio.addDays(20));
    nueva_reserva("alquilados", mar, luis, inicio.addDays(-10), inicio.addDays(20));
    nueva_reserva("alquilados", 999, luis, inicio.addDays(-10), inicio.addDays(20)); // property gone
    const qint64 cobrado = nuevo_recibo_cliente(mar, ana, mes, anio);
    ejecutar_sql(QStringLiteral("update recibos_clientes set cobrado = -1 where id = ?"), {cobrado});

    int preseleccion_dentro = 0;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        preseleccion_dentro = g_recibos.preseleccionar_mes_pago;
        EXPECT_EQ(p.Label_Mes->text(), mes + u' ' + anio);
        EXPECT_EQ(p.Grid_Cobrados->filas(), 1);
        EXPECT_EQ(p.Grid_Cobrados->id(0), cobrado);
        EXPECT_EQ(p.Grid_Pendientes->filas(), 1); // the empty row
        EXPECT_EQ(p.Grid_Pendientes->id(0), 0);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), 3);
        // Live exactly when the remittances have registered their screen.
        EXPECT_EQ(p.Crear_Remesa->isEnabled(), pantalla_registrada(QStringLiteral("Ficha_Remesas_SEPA")));

        // The refill runs under the loading window, whose bar runs to the month's three rentals.
        QVector<std::pair<bool, int>> al_anadir;
        const auto al_mostrar = [&] { al_anadir.push_back({cargando_visible(), maximo_cargando()}); };
        for (GridLista* g : {p.Grid_Cobrados, p.Grid_Pendientes, p.Grid_No_Emitidos}) {
            QObject::connect(g->modelo(), &QAbstractItemModel::modelReset, &d, al_mostrar);
            QObject::connect(g->modelo(), &QAbstractItemModel::rowsInserted, &d, al_mostrar);
        }
        mensajes.responder({Respuesta::Aceptar, Respuesta::Si});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        EXPECT_FALSE(al_anadir.isEmpty());
        for (const auto& [visible, maximo] : al_anadir) {
            EXPECT_TRUE(visible);
            EXPECT_EQ(maximo, 3);
        }
        EXPECT_FALSE(cargando_visible());
        EXPECT_EQ(p.Grid_Pendientes->filas(), 2);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), 1);
        EXPECT_EQ(p.Grid_No_Emitidos->texto(0, 1), QStringLiteral("No Encontrado"));
        // Pressed again: nothing more is written.
        mensajes.responder({Respuesta::Aceptar, Respuesta::No});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_EQ(preseleccion_dentro, -1);
    EXPECT_EQ(g_recibos.preseleccionar_mes_pago, 0);
    EXPECT_EQ(filas("recibos_clientes"), 3);
    // Each press: the rentals left out on their own, then the question as it always reads.
    const QStringList t = mensajes.textos();
    ASSERT_EQ(t.size(), 4);
    for (int i : {0, 2}) {
        EXPECT_TRUE(t[i].contains(QStringLiteral("vivienda o cliente no se encuentra: 1"))) << t[i].toStdString();
        EXPECT_EQ(mensajes.vistos[i].icono, Icono::Exclamacion);
        EXPECT_EQ(t[i + 1], QStringLiteral("Los recibos han sido creados, ¿Actualizar Listado?"));
        EXPECT_EQ(mensajes.vistos[i + 1].icono, Icono::Ninguno);
    }
    EXPECT_FALSE(t[0].contains(QStringLiteral("ya tienen recibo")));
}

// "Emitir Todos" pressed while another workstation holds a write: the loading window
// tells the wait as any statement's, a click meanwhile goes to no one, and once the other
// workstation commits the worker issues every rental once.
TEST_F(PantallasMes, EmitirTodosDetrasDeLaEscrituraDeOtroPuestoEsperaYEmiteUnaVez)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    nueva_reserva("alquilados", sol, ana, inicio.addDays(-10), inicio.addDays(20));
    nueva_reserva("alquilados", mar, luis, inicio.addDays(-10), inicio.addDays(20));
    OtroPuesto otro(conexion().ruta());
    VistoTrasOtroPuesto visto;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), 2);
        visto = hacer_tras_otro_puesto(otro, [&] {
            mensajes.responder({Respuesta::No});
            EXPECT_TRUE(pulsar(p.Command_Emitir));
        });
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(visto.solto) << "the issue did not wait for the other workstation";
    EXPECT_TRUE(visto.ventana) << "the loading window did not tell the wait";
    EXPECT_EQ(visto.pulsaciones, 0);
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Los recibos han sido creados, ¿Actualizar Listado?")});
    const Consulta c = abrir_consulta(QStringLiteral("select count(*), count(distinct id_casa || '-' || id_cliente) "
                                                     "from recibos_clientes where mes = ? and año = ?"),
                                      {mes, anio});
    EXPECT_EQ(c.valor(0, 0).toInt(), 2);
    EXPECT_EQ(c.valor(0, 1).toInt(), 2);
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

// The panel's month and year boxes step from what they show; a step in the month box
// lists that month, while the year box has no action of its own: its year is listed
// with the next month chosen.
TEST_F(PantallasMes, TheArrowKeysStepFromTheMonthAndYearShownAndListThem)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        g_recibos.mes_detalles = "Diciembre";
        EXPECT_TRUE(pulsar(p.Actualizar));
        EXPECT_EQ(p.Combo_Mes->currentText(), "Diciembre");
        // The last month stays; it never wraps round to the first.
        EXPECT_TRUE(tecla(p.Combo_Mes, Qt::Key_Down));
        EXPECT_EQ(p.Combo_Mes->currentText(), "Diciembre");
        EXPECT_TRUE(tecla(p.Combo_Mes, Qt::Key_Up));
        EXPECT_EQ(p.Combo_Mes->currentText(), "Noviembre");
        EXPECT_EQ(p.Label_Mes->text(), "Noviembre " + anio);
        EXPECT_TRUE(tecla(p.Combo_Mes, Qt::Key_Down));
        EXPECT_EQ(p.Label_Mes->text(), "Diciembre " + anio);
        const QString anterior = QString::number(hoy.year() - 1);
        EXPECT_TRUE(tecla(p.Combo_Año, Qt::Key_Up));
        EXPECT_EQ(p.Combo_Año->currentText(), anterior);
        EXPECT_EQ(p.Label_Mes->text(), "Diciembre " + anio);
        EXPECT_TRUE(tecla(p.Combo_Mes, Qt::Key_Up));
        EXPECT_EQ(p.Label_Mes->text(), "Noviembre " + anterior);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_TRUE(mensajes.vistos.empty());
}

// A year typed without choosing a month again: the receipts are the month shown, and
// the update lists that month again with its boxes back on it.
TEST_F(PantallasMes, EmitirTodosAfterATypedYearListsTheMonthIssuedAgain)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    nueva_reserva("alquilados", sol, ana, inicio.addDays(-10), inicio.addDays(20));
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        reescribir(p.Combo_Año->lineEdit(), QString::number(hoy.year() + 1));
        mensajes.responder({Respuesta::Si});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        EXPECT_EQ(p.Label_Mes->text(), mes + u' ' + anio);
        EXPECT_EQ(p.Combo_Año->currentText(), anio);
        EXPECT_EQ(p.Combo_Mes->currentText(), mes);
        EXPECT_EQ(p.Grid_Pendientes->filas(), 1);
        EXPECT_NE(p.Grid_Pendientes->id(0), 0);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_EQ(filas("recibos_clientes"), 1);
    EXPECT_FALSE(abrir_consulta("select 1 from recibos_clientes where mes = ? and año = ?", {mes, anio}).vacia());
}

TEST_F(PantallasMes, EmitirTodosWithNothingLeftOutAsksOnlyItsQuestion)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    nueva_reserva("alquilados", sol, ana, inicio.addDays(-10), inicio.addDays(20));
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        mensajes.responder({Respuesta::No});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_EQ(filas("recibos_clientes"), 1);
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Los recibos han sido creados, ¿Actualizar Listado?")});
}

// The second of two programs pressing "Emitir Todos" for the same month: the other
// workstation issued every rental after this panel listed them, so none is issued here,
// and the user is told so (not that the receipts were created); the update lists them.
TEST_F(PantallasMes, EmitirTodosAfterAnotherWorkstationIssuedTheMonthSaysNoneWasCreated)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    nueva_reserva("alquilados", sol, ana, inicio.addDays(-10), inicio.addDays(20));
    nueva_reserva("alquilados", mar, luis, inicio.addDays(-10), inicio.addDays(20));
    OtroPuesto otro(conexion().ruta());
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), 2);
        for (qint64 casa : {sol, mar}) {
            const qint64 cliente = casa == sol ? ana : luis;
            EXPECT_EQ(otro.pedir(QStringLiteral("insert into recibos_clientes (id_casa, id_cliente, mes, año, importe) "
                                                "values (%1, %2, '%3', '%4', 500)")
                                     .arg(casa)
                                     .arg(cliente)
                                     .arg(mes, anio)),
                      "ok");
        }
        mensajes.responder({Respuesta::Si});
        EXPECT_TRUE(pulsar(p.Command_Emitir));
        EXPECT_EQ(p.Grid_Pendientes->filas(), 2);
        EXPECT_EQ(p.Grid_No_Emitidos->id(0), 0); // the empty row
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_EQ(filas("recibos_clientes"), 2);
    EXPECT_EQ(mensajes.textos(),
              QStringList{QString::fromUtf8("No se ha creado ningún recibo: otro puesto ya los había emitido.\n\n"
                                            "¿Actualizar Listado?")});
}

// A row of either receipts list double-clicked opens the receipt once: the second click
// lands on the card the first opened, whose "Eliminar " lies under the pointer, and
// presses nothing there; the same click three intervals later is the user's own.
TEST_F(PantallasMes, ADoubleClickOnAReceiptRowOpensItsCardAndPressesNothingThere)
{
    const int doble = QApplication::doubleClickInterval();
    for (const bool cobrado : {false, true})
        for (const int ms : {doble / 5, doble * 5 / 8}) {
            const std::string caso = (cobrado ? "cobrado, " : "pendiente, ") + std::to_string(ms) + " ms";
            const qint64 recibo = nuevo_recibo_cliente(sol, ana, mes, anio);
            if (cobrado)
                ejecutar_sql(QStringLiteral("update recibos_clientes set cobrado = -1 where id = ?"), {recibo});
            int fichas = 0;
            int quedaban = -1; // receipts left after the double click
            modal.pasos.push_back([&](QDialog& d) {
                auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
                EXPECT_TRUE(activar_ventana(&p));
                GridLista* lista = cobrado ? p.Grid_Cobrados : p.Grid_Pendientes;
                int fila = -1;
                for (int i = 0; i < lista->filas(); ++i)
                    if (lista->id(i) == recibo) fila = i;
                if (fila < 0) {
                    ADD_FAILURE() << "el recibo no está en su lista: " << caso;
                    return 0;
                }
                const QPoint punto =
                    lista->viewport()->mapToGlobal(lista->visualRect(lista->modelo()->index(fila, 1)).center());
                const int t = momento_nuevo();
                modal.pasos.push_back([&, punto, t](QDialog& ficha) {
                    ++fichas;
                    auto* eliminar = ficha.findChild<QPushButton*>(QStringLiteral("Command_Eliminar"));
                    if (!eliminar || !eliminar->isVisible()) {
                        ADD_FAILURE() << "la ficha no muestra Eliminar: " << caso;
                        return int(QDialog::Rejected);
                    }
                    ficha.move(ficha.pos() + punto - centro_global(eliminar));
                    clic_de_ventanas(&ficha, punto, t + 40 + ms);
                    quedaban = filas("recibos_clientes");
                    mensajes.responder({Respuesta::Aceptar});
                    if (ficha.isVisible()) clic_de_ventanas(&ficha, punto, t + 40 + ms + 3 * doble);
                    return int(QDialog::Rejected);
                });
                clic_de_ventanas(&p, punto, t);
                return 0;
            });
            ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
            modal.pasos.clear();
            EXPECT_EQ(fichas, 1) << caso;
            EXPECT_EQ(quedaban, 1) << caso;
            // The later click deleted the receipt shown, as the user meant it.
            EXPECT_TRUE(mensajes.textos().contains(QStringLiteral("El pago ha sido eliminado correctamente."))) << caso;
            EXPECT_EQ(filas("recibos_clientes"), 0) << caso;
        }
}

TEST_F(PantallasMes, PrintingWithoutAYearSaysSo)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        p.Combo_Año->setEditText(QString());
        EXPECT_TRUE(pulsar(p.Picture_Imprimir));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, QStringLiteral("Seleccione el año desde la lista desplegable"));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_TRUE(impresion.titulos.isEmpty());
}

TEST_F(PantallasMes, TheListFromThePendingPresetShowsItsRowsAndExports)
{
    const qint64 r1 = nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    ejecutar_sql(QStringLiteral("update recibos_clientes set total = 1234.5 where id = ?"), {r1});
    const qint64 r2 = nuevo_recibo_cliente(mar, luis, "Abril", "2020");
    ejecutar_sql(QStringLiteral("update recibos_clientes set cobrado = -1, total = null where id = ?"), {r2});
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosPendientes;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Listado_Pagos&>(d);
        EXPECT_EQ(p.grid_pagos->filas(), 1);
        EXPECT_EQ(p.grid_pagos->id(0), r1);
        EXPECT_EQ(p.grid_pagos->texto(0, PagoImporte), QStringLiteral("1234,5 €"));
        EXPECT_EQ(p.grid_pagos->texto(0, PagoEstado), QStringLiteral("Pendiente"));
        EXPECT_EQ(p.Combo_Mes->currentText(), QString());
        EXPECT_TRUE(p.Frame_Opciones->isHidden());
        EXPECT_TRUE(pulsar_celda(p.grid_pagos, 0, 3));
        EXPECT_TRUE(p.Frame_Opciones->isVisibleTo(&p));
        // "Pagados" with the boxes emptied: every collected receipt.
        EXPECT_TRUE(pulsar(p.Command_Pagados));
        EXPECT_EQ(p.grid_pagos->filas(), 1);
        EXPECT_EQ(p.grid_pagos->id(0), r2);
        EXPECT_EQ(p.grid_pagos->texto(0, PagoImporte), QStringLiteral(" €")); // a Null total
        EXPECT_TRUE(pulsar(p.Exportar_Excel));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Listado_Pagos"), nullptr));
    ASSERT_EQ(escritorio.abiertos.size(), 1);
    const QString hoja = escritorio.abiertos[0];
    EXPECT_TRUE(hoja.endsWith(QLatin1String(".xlsx")));
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        // Column G, "Año": a number cell (no type attribute), not a text.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), hoja, QStringLiteral("xl/worksheets/sheet1.xml")});
        unzip.waitForFinished(20000);
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<c r=\"G2\"( s=\"\\d+\")?><v>2020</v>"))))
            << xml.toStdString();
    }
    QFile::remove(hoja);
}

TEST_F(PantallasMes, ANotIssuedRowOpensTheReceiptOnItsPropertyInThePanelsMonth)
{
    const QDate inicio(hoy.year(), hoy.month(), 1);
    // Two properties share the address: the row's id decides.
    const qint64 gemela = nueva_casa("R9", "Calle Mar 2");
    nueva_reserva("alquilados", gemela, luis, inicio.addDays(-3), inicio.addDays(40));
    QString mes_en_pago, casa_en_pago;
    qint64 id_casa_en_pago = 0;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Detalles_Clientes&>(d);
        EXPECT_EQ(p.Grid_No_Emitidos->filas(), 1);
        modal.pasos.push_back([&](QDialog& pago) {
            auto& f = static_cast<Ficha_Pago&>(pago);
            mes_en_pago = f.Combo_Meses->currentText();
            casa_en_pago = f.Combo_Pagos->currentText();
            id_casa_en_pago = f.Combo_Pagos->currentData().toLongLong();
            return 0;
        });
        EXPECT_TRUE(pulsar_celda(p.Grid_No_Emitidos, 0, 1));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Detalles_Clientes"), nullptr));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Detalles_Clientes", "Ficha_Pago"}));
    EXPECT_EQ(mes_en_pago, mes);
    EXPECT_EQ(casa_en_pago, QStringLiteral("Calle Mar 2"));
    EXPECT_EQ(id_casa_en_pago, gemela);
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty());
}

TEST_F(PantallasMes, TheListFromAPropertyPresetListsItsReceiptsAndRefillsAfterAReceiptCloses)
{
    const qint64 r1 = nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    nuevo_recibo_cliente(mar, luis, "Marzo", "2021");
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosDeCasa;
    g_listados.sql_listado.id = QString::number(sol);
    preseleccionar_casa(sol, QStringLiteral("Calle Sol 1"));
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Listado_Pagos&>(d);
        EXPECT_EQ(p.Combo_Casas->currentData().toLongLong(), sol);
        EXPECT_EQ(p.grid_pagos->filas(), 1);
        EXPECT_EQ(p.grid_pagos->id(0), r1);
        // A receipt saved elsewhere shows once a receipt screen opened from here closes.
        const qint64 r3 = nuevo_recibo_cliente(sol, luis, "Abril", "2021");
        modal.pasos.push_back([](QDialog&) { return 0; });
        EXPECT_TRUE(pulsar_celda(p.grid_pagos, 0, 3));
        EXPECT_TRUE(pulsar(p.Picture_Modificar));
        EXPECT_EQ(g_recibos.recargar_listado_pagos, 0);
        EXPECT_EQ(p.grid_pagos->filas(), 2);
        EXPECT_GE(p.grid_pagos->modelo()->fila_de_id(r3), 0);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Listado_Pagos"), nullptr));
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty());
}

// --- the month's report ----------------------------------------------------------------------

double importe_en(const Maquetacion& m, const QString& control, int pagina)
{
    for (const Pieza* p : m.buscar(control))
        if (p->pagina == pagina) {
            QString t = p->texto();
            return t.remove(u'.').replace(u',', u'.').toDouble();
        }
    return 0;
}

TEST_F(PantallasMes, TheMonthReportPrintsOneReceiptBlockPerPageWithItsSevenAmountRows)
{
    const qint64 a = nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    ejecutar_sql(
        QStringLiteral(
            "update recibos_clientes set nombre = 'Ana Ruiz', importe = 1000, pago_adicional = 50, "
            "comision = 100, fianza = 0, pago_adicional1 = 0, pago_adicional2 = 0, otros_pagos = 20, iva = 210, retencion = 176, total = 1204 where id = ?"),
        {a});
    const qint64 b = nuevo_recibo_cliente(mar, luis, "Marzo", "2021");
    ejecutar_sql(QStringLiteral(
                     "update recibos_clientes set nombre = 'Luis Gil', importe = 600, total = 600 where id = ?"),
                 {b});
    nuevo_recibo_cliente(mar, luis, "Marzo", "2020"); // another year: not printed

    const Maquetacion m = Todos_R_Clientes(QStringLiteral("Marzo"), QStringLiteral("2021")).maquetar();
    ASSERT_EQ(m.paginas, 2);
    EXPECT_TRUE(m.textos(1).contains(QStringLiteral("Ana Ruiz")));
    EXPECT_TRUE(m.textos(2).contains(QStringLiteral("Luis Gil")));
    // An invoice prints like a receipt: its tax and retention only show in the total.
    EXPECT_DOUBLE_EQ(importe_en(m, QStringLiteral("Texto8"), 1), 1204);
    for (const char* ausente : {"IVA:", "Retención (-):"})
        EXPECT_FALSE(m.textos().contains(QString::fromUtf8(ausente))) << ausente;
    EXPECT_EQ(m.textos(1).count(QStringLiteral("Otros Pagos:")), 1);
    EXPECT_EQ(m.buscar(QStringLiteral("Fianza")).size(), 2); // every caption prints on every block; a 0 amount as 0,00
    const auto fianzas = m.buscar(QStringLiteral("Pago_Fianza"));
    ASSERT_FALSE(fianzas.empty());
    EXPECT_EQ(fianzas.front()->texto(), QStringLiteral("0,00"));

    // Places inside the block (twips from the detail's top-left corner).
    ASSERT_FALSE(m.buscar(QStringLiteral("Etiqueta1")).empty());
    const Pieza* fecha = m.buscar(QStringLiteral("Etiqueta1")).front();
    const QPointF origen = fecha->caja.topLeft() - QPointF(480, 1530);
    struct Sitio {
        const char* control;
        int izquierda, arriba;
    };
    const Sitio sitios[] = {
        {"Etiqueta5", 5775, 4515},  {"Texto3", 7710, 4515},      {"Simbolo1", 8940, 4515},
        {"Etiqueta9", 5790, 4830},  {"Texto5", 7710, 4815},      {"Simbolo2", 8940, 4815},
        {"Etiqueta10", 5790, 5115}, {"Texto6", 7710, 5115},      {"Etiqueta11", 5790, 5415},
        {"Texto7", 7710, 5415},     {"Honorarios", 5790, 5715},  {"Pago_Comision", 7710, 5715},
        {"Fianza", 5790, 6015},     {"Pago_Fianza", 7710, 6015}, {"Etiqueta12", 5775, 6315},
        {"Texto8", 7710, 6315},     {"Simbolo7", 8940, 6315},    {"Etiqueta6", 285, 4500},
    };
    for (const Sitio& s : sitios) {
        const auto piezas = m.buscar(QLatin1String(s.control)); // a Null amount prints no piece
        ASSERT_FALSE(piezas.empty()) << s.control;
        EXPECT_EQ(piezas.front()->caja.topLeft() - origen, QPointF(s.izquierda, s.arriba)) << s.control;
    }
    // The total's row is level with the signature line, not below it.
    ASSERT_FALSE(m.buscar(QStringLiteral("Línea1")).empty());
    const Pieza* linea = m.buscar(QStringLiteral("Línea1")).front();
    EXPECT_LT(m.buscar(QStringLiteral("Etiqueta12")).front()->caja.top(), linea->caja.top());
}

} // namespace

TEST_F(PantallasMes, TheListShowsWholeAmountsAndItsWholePropertyCaption)
{
    Ficha_Listado_Pagos p;
    const QFontMetrics medida(p.grid_pagos->font());
    // A four-figure amount with its currency is not elided.
    EXPECT_GT(p.grid_pagos->columnWidth(PagoImporte), medida.horizontalAdvance(QString::fromUtf8("1975,25 €")) + 4);
    // Nor is the longest month.
    EXPECT_GT(p.grid_pagos->columnWidth(PagoMes), medida.horizontalAdvance(QStringLiteral("Septiembre")) + 4);
    auto* rotulo = p.findChild<QLabel*>(QStringLiteral("Label_Casas"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_GE(rotulo->contentsRect().width(), rotulo->fontMetrics().horizontalAdvance(rotulo->text()));
    // Between the year box and the property box, touching neither.
    EXPECT_GT(rotulo->x() + rotulo->width() - rotulo->fontMetrics().horizontalAdvance(rotulo->text()),
              p.Combo_Años->geometry().right());
    EXPECT_LT(rotulo->geometry().right(), p.Combo_Casas->x());
}

// The page is the list on screen: a month typed without Enter and left by the
// focus as the print starts does not re-filter the list under the page.
TEST_F(PantallasMes, PrintingAfterTypingAMonthWithoutEnterPrintsTheRowsOnScreen)
{
    nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    nuevo_recibo_cliente(mar, luis, "Abril", "2020");
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosPendientes;
    QString pagina;
    int filas_despues = -1;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Listado_Pagos&>(d);
        EXPECT_EQ(p.grid_pagos->filas(), 2);
        p.show();
        EXPECT_TRUE(activar_ventana(&p));
        p.Combo_Mes->setFocus();
        EXPECT_TRUE(escribir(p.Combo_Mes, QStringLiteral("Noviembre")));
        modal.pasos.push_back([&](QDialog&) {
            pagina = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
            return 0;
        });
        EXPECT_TRUE(pulsar(p.Picture_Imprimir));
        filas_despues = p.grid_pagos->filas();
        p.hide();
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Listado_Pagos"), nullptr));
    EXPECT_EQ(modal.clases(), QStringList({"Ficha_Listado_Pagos", "Visor"}));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Calle Sol 1"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Calle Mar 2")));
    EXPECT_EQ(filas_despues, 2);
}

// "Mostrar Todos" stays the list shown: the month box still holds this month as typed
// text, and the focus leaving it (a click on a row) re-filters nothing, so the page
// holds every row of the year.
TEST_F(PantallasMes, ShowAllStaysWhenTheFocusLeavesTheMonthBoxAndPrintsEveryRow)
{
    const QString otro = hoy.month() == 1 ? QStringLiteral("Febrero") : QStringLiteral("Enero");
    nuevo_recibo_cliente(sol, ana, mes, anio);
    nuevo_recibo_cliente(mar, luis, otro, anio);
    QString pagina;
    int filas_al_salir = -1, filas_despues = -1;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Listado_Pagos&>(d);
        EXPECT_EQ(p.grid_pagos->filas(), 1); // this month's
        p.show();
        EXPECT_TRUE(activar_ventana(&p));
        EXPECT_TRUE(pulsar(p.Combo_Mes)); // the user is in the month box
        EXPECT_TRUE(p.Combo_Mes->hasFocus());
        EXPECT_TRUE(pulsar(p.Actualizar_Listado));
        EXPECT_EQ(p.grid_pagos->filas(), 2);
        EXPECT_TRUE(pulsar_celda(p.grid_pagos, 0, 3));
        EXPECT_FALSE(p.Combo_Mes->hasFocus());
        filas_al_salir = p.grid_pagos->filas();
        modal.pasos.push_back([&](QDialog&) {
            pagina = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
            return 0;
        });
        EXPECT_TRUE(pulsar(p.Picture_Imprimir));
        filas_despues = p.grid_pagos->filas();
        p.hide();
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Listado_Pagos"), nullptr));
    EXPECT_EQ(modal.clases(), QStringList({"Ficha_Listado_Pagos", "Visor"}));
    EXPECT_EQ(filas_al_salir, 2);
    EXPECT_EQ(filas_despues, 2);
    EXPECT_TRUE(pagina.contains(QStringLiteral("Calle Sol 1"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Calle Mar 2")));
}
