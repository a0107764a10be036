// Purge of old receipts: its data function and the screen's commands.
#include "core/cargando.h"
#include "core/pantalla_retenida.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/hilo_trabajo.h"
#include "data/rutas.h"
#include "data/traspasos_clientes.h"
#include "settings/ajustes_servicios.h"
#include "settings/ficha_eliminar_historicos.h"
#include "settings/historicos_datos.h"
#include "settings/pantallas_ajustes.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <cstdlib>
#include <new>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Set, the next allocation of a worker's work (a thread with a connection of its own,
// core/trabajo_aparte.h) fails as memory that runs out, once.
std::atomic<bool> agotar_memoria_en_trabajo{false};

} // namespace

// Under the sanitizers the allocator is theirs: nothing is wrapped (the test stands down).
#ifndef VELMORA_SANITIZADO
void* operator new(std::size_t n)
{
    // The flag is read first because the program's allocations come through here, and the
    // connection is asked about just while the flag is set. The exchange comes last and takes the
    // flag back, so if two workers get this far at once, one throws and the other allocates
    // normally.
    if (agotar_memoria_en_trabajo.load(std::memory_order_relaxed) && velmora::hay_conexion_del_hilo()
        && agotar_memoria_en_trabajo.exchange(false))
        throw std::bad_alloc();
    // malloc may answer null for a size of zero, which would look like exhausted memory, so zero
    // bytes are asked for as one.
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory handed out above comes from malloc, so both forms of delete must give it back with free;
// replacing operator new without them could mix two allocators.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

// Fixture with three properties and two clients. SetUp leaves 12 client receipts, four for each
// property (mar for ana, gemela and sol for luis), and 8 owner payments, four each for mar and
// gemela. The counts expected in the tests are worked out from these numbers, so a row added here
// changes them.
class Historicos : public PantallasAjustes {
protected:
    void SetUp() override
    {
        PantallasAjustes::SetUp();
        mar = nueva_casa("R1", "Calle del Mar 1");
        gemela = nueva_casa("R2", "Calle del Mar 1"); // another property with the same address
        sol = nueva_casa("R3", "Plaza del Sol 2");
        ana = nuevo_cliente("Ana", "Ruiz");
        luis = nuevo_cliente("Luis", "Gil");
        for (const char* mes : {"Enero", "Febrero"})
            for (const char* anio : {"2023", "2024"}) {
                nuevo_recibo_cliente(mar, ana, mes, anio);
                nuevo_recibo_cliente(gemela, luis, mes, anio);
                nuevo_recibo_cliente(sol, luis, mes, anio);
                nuevo_recibo_propietario(mar, mes, anio);
                nuevo_recibo_propietario(gemela, mes, anio);
            }
    }
    static int contar(const QString& sql, const QVariantList& p = {})
    {
        return abrir_consulta(sql, p).valor(0, 0).toInt();
    }
    Ficha_Eliminar_Historicos& abrir()
    {
        Ficha_Eliminar_Historicos& f = pantalla<Ficha_Eliminar_Historicos>();
        f.show();
        return f;
    }
    qint64 mar = 0, gemela = 0, sol = 0, ana = 0, luis = 0;
};

TEST_F(Historicos, CadaPurgaBorraSoloSuPropiaSeleccion)
{
    // The month is written in lower case while the rows hold "Enero": the three deletions expected
    // below show that the match ignores case.
    Purga mes{TablaRecibos::Clientes, Purga::Por::Mes, "enero", "2024", 0};
    Purga casa{TablaRecibos::Clientes, Purga::Por::Casa, {}, {}, gemela};
    Purga cliente{TablaRecibos::Clientes, Purga::Por::Cliente, {}, {}, luis};
    Purga mes_p{TablaRecibos::Propietarios, Purga::Por::Mes, "Febrero", "2023", 0};
    Purga casa_p{TablaRecibos::Propietarios, Purga::Por::Casa, {}, {}, mar};
    // Pasted into a statement between quotes, this text would read mes='Enero' or mes<>'' and
    // reach other months. Taken as a value it equals no stored month, so no row goes.
    Purga inyeccion{TablaRecibos::Clientes, Purga::Por::Mes, "Enero' or mes<>'", "2024", 0};
    // Deleted plus left must come to 12 or 8 in the purged table, with the other table untouched.
    // Purging luis takes 4 receipts of gemela and 4 of sol, 8 in all, and leaves the 4 of ana
    // beside 8 owner payments.
    const std::vector<std::tuple<const char*, Purga, int, int, int>> casos = {
        // name, purge, deleted, client receipts left, owner payments left
        {"month and year of client receipts", mes, 3, 9, 8},
        {"property of client receipts", casa, 4, 8, 8},
        {"client", cliente, 8, 4, 8},
        {"month and year of owner payments", mes_p, 2, 12, 6},
        {"property of owner payments", casa_p, 4, 12, 4},
        {"a quoted month is a month", inyeccion, 0, 12, 8},
    };
    const QString copia = ruta("copia.db");
    conexion().cerrar();
    ASSERT_TRUE(QFile::copy(g_rutas.ruta_base_datos, copia));
    for (const auto& [nombre, purga, borrados, clientes, propietarios] : casos) {
        SCOPED_TRACE(nombre);
        // Each case starts from the same rows.
        conexion().cerrar();
        // QFile::copy refuses to overwrite a file that exists, so the database must be removed
        // first, and that after its connection is closed.
        QFile::remove(g_rutas.ruta_base_datos);
        ASSERT_TRUE(QFile::copy(copia, g_rutas.ruta_base_datos));
        conexion().abrir(g_rutas.ruta_base_datos);
        EXPECT_EQ(eliminar_recibos(purga), borrados);
        EXPECT_EQ(filas("recibos_clientes"), clientes);
        EXPECT_EQ(filas("recibos_propietarios"), propietarios);
    }
}

TEST_F(Historicos, UnBorradoFallidoDejaTodosLosRecibos)
{
    // A fourth client receipt for January 2024, which makes 13 in all. It is the one the trigger
    // protects; the other three match the same purge and would be lost if the deletion were not
    // undone as a whole.
    const qint64 bloqueado = nuevo_recibo_cliente(sol, ana, "Enero", "2024");
    ejecutar_sql(QStringLiteral("create trigger no_borrar before delete on recibos_clientes when old.id = %1 "
                                "begin select raise(abort, 'recibo bloqueado'); end")
                     .arg(bloqueado));
    EXPECT_THROW(eliminar_recibos({TablaRecibos::Clientes, Purga::Por::Mes, "Enero", "2024", 0}), ErrorBD);
    EXPECT_EQ(filas("recibos_clientes"), 13);
}

TEST_F(Historicos, LosAnosVanDelReciboMasAntiguoOElPrimerAnoHastaElSiguiente)
{
    // The oldest receipt of the fixture is from 2023, yet the answer is 2004: that is the first
    // year offered unless a receipt is older. The owner payment of 1999 then lowers it, while
    // "19x8" is passed over.
    EXPECT_EQ(primer_anio_historicos(), 2004);
    nuevo_recibo_propietario(mar, "Marzo", "1999");
    nuevo_recibo_cliente(mar, ana, "Marzo", "19x8");
    EXPECT_EQ(primer_anio_historicos(), 1999);
    Ficha_Eliminar_Historicos& f = abrir();
    EXPECT_EQ(f.Combo_Año[0]->itemText(0), "1999");
    EXPECT_EQ(f.Combo_Año[1]->itemText(f.Combo_Año[1]->count() - 1), QString::number(QDate::currentDate().year() + 1));
    EXPECT_TRUE(f.Combo_Año[0]->currentText().isEmpty());
    // A year is four digits, the first of them not zero, with nothing before or after: "0999" and
    // "2024 " both fail.
    for (const char* t : {"2024", "1999"}) EXPECT_TRUE(es_anio(t)) << t;
    for (const char* t : {"", "24", "20x4", "2024 ", "0999", "20245"}) EXPECT_FALSE(es_anio(t)) << t;

    // Texts that are no year, before and among the years in the tables' order, are passed over.
    for (const char* t : {"1 97", "0998", "1998 ", "1998", "199a"}) nuevo_recibo_cliente(mar, ana, "Abril", t);
    ejecutar_sql(QStringLiteral("update recibos_clientes set año = null where año = '199a'"));
    // "0998" and "1 97" sort before "1998" as text, so taking the smallest text and testing it
    // afterwards would find no year; the search has to go on to the first text that is one.
    EXPECT_EQ(primer_anio_historicos(), 1998);
    nuevo_recibo_propietario(mar, "Abril", "1997");
    EXPECT_EQ(primer_anio_historicos(), 1997);
}

TEST_F(Historicos, DeDosViviendasConUnaDireccionSePurgaLaElegida)
{
    Ficha_Eliminar_Historicos& f = abrir();
    // Both properties at "Calle del Mar 1" keep an entry of their own, so the choice has to be
    // told by its position and not by its text. Position 1 is gemela, as the counts below show.
    ASSERT_EQ(f.Combo_Casa[0]->count(), 3);
    f.Combo_Casa[0]->setCurrentIndex(1); // the second "Calle del Mar 1"
    pulsar(f.Command_Eliminar_Recibos_C_V);
    EXPECT_EQ(
        mensajes.textos(),
        QStringList(
            {"¿Está seguro que desea eliminar todos los recibos de: Calle del Mar 1? NO PODRÁ RECUPERARLOS EN UN FUTURO.",
             "Todos los recibos de Calle del Mar 1 han sido eliminados."}));
    EXPECT_EQ(contar("select count(*) from recibos_clientes where id_casa=?", {gemela}), 0);
    EXPECT_EQ(contar("select count(*) from recibos_clientes where id_casa=?", {mar}), 4);
    EXPECT_EQ(filas("recibos_propietarios"), 8);
    EXPECT_EQ(f.Label_Estado->text(), "Eliminando: 4");
    EXPECT_TRUE(f.Label_Estado->isHidden());

    mensajes.vistos.clear();
    pulsar(f.Command_Eliminar_Recibos_C_V); // again: nothing left
    EXPECT_EQ(mensajes.ultimo().texto, "Imposible Eliminar: No se han encontrado recibos de Calle del Mar 1");
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
}

TEST_F(Historicos, LasNegativasVanAntesDeLaPregunta)
{
    Ficha_Eliminar_Historicos& f = abrir();
    // The presses match the expected messages in order: no month, "20x4" as no year, no property,
    // an address not in the list, no client, and an id whose name is still "Añadir Nuevo". The
    // unknown address is the one found out after the question, so it gives two messages and six
    // presses make seven.
    pulsar(f.Command_Eliminar_Todos_C);
    f.Combo_Mes[0]->setEditText("Enero");
    f.Combo_Año[0]->setEditText("20x4");
    pulsar(f.Command_Eliminar_Todos_C);
    pulsar(f.Command_Eliminar_Recibos_C_P);
    f.Combo_Casa[1]->setEditText("Calle Inventada 9");
    pulsar(f.Command_Eliminar_Recibos_C_P);
    pulsar(f.Command_Eliminar_Recibos_C_C);
    g_clientes.id_cliente_preseleccionado = QString::number(luis);
    g_clientes.nombre_cliente_preseleccionado = "Añadir Nuevo"; // the picker's new client still pending
    pulsar(f.Command_Eliminar_Recibos_C_C);
    EXPECT_EQ(
        mensajes.textos(),
        QStringList(
            {"Debe seleccionar un mes", "Debe seleccionar un año", "Debe seleccionar una vivienda.",
             "¿Está seguro que desea eliminar todos los recibos de: Calle Inventada 9? NO PODRÁ RECUPERARLOS EN UN FUTURO.",
             "No se ha encontrado la vivienda, vuelva a seleccionarla.", "Debe seleccionar un cliente",
             "Debe seleccionar un cliente"}));
    EXPECT_EQ(filas("recibos_clientes") + filas("recibos_propietarios"), 20);
    EXPECT_TRUE(f.Label_Estado->isHidden());
    EXPECT_TRUE(f.Command_Eliminar_Todos_C->isEnabled());
}

TEST_F(Historicos, LaPurgaDeClienteUsaElIdDelSelectorYDiceCuandoNoHayNada)
{
    Ficha_Eliminar_Historicos& f = abrir();
    g_clientes.id_cliente_preseleccionado = QString::number(luis);
    g_clientes.nombre_cliente_preseleccionado = "Luis Gil";
    f.entrar(); // activated again when the picker closes
    EXPECT_EQ(f.Text_Cliente->text(), "Luis Gil");
    // One refusal is queued for the next question. Once it is used up, questions are answered yes
    // by default, as in the tests that queue nothing.
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Eliminar_Recibos_C_C);
    EXPECT_EQ(filas("recibos_clientes"), 12);
    pulsar(f.Command_Eliminar_Recibos_C_C);
    pulsar(f.Command_Eliminar_Recibos_C_C);
    EXPECT_EQ(
        mensajes.textos().mid(2),
        QStringList(
            {"Todos los recibos de Luis Gil han sido eliminados",
             "¿Está seguro que desea eliminar todos los recibos de: Luis Gil? NO PODRÁ RECUPERARLOS EN UN FUTURO.",
             "Imposible Eliminar: No se han encontrado recibos de Luis Gil"}));
    EXPECT_EQ(filas("recibos_clientes"), 4);
}

TEST_F(Historicos, LaPurgaNoPuedeEmpezarOtraVezMientrasCorre)
{
    Ficha_Eliminar_Historicos& f = abrir();
    f.Combo_Mes[1]->setEditText("Enero");
    f.Combo_Año[1]->setEditText("2023");
    bool durante = false;
    // The question is answered while the purge holds the screen.
    struct Reentrada : MensajesPrueba {
        Ficha_Eliminar_Historicos* f = nullptr;
        bool* durante = nullptr;
        Respuesta mostrar(const QString& t, Botones b, Icono i, const QString& ti) override
        {
            // The question carries the yes and no buttons and the closing message does not, so the
            // second click is made once, while the purge waits for its answer.
            if (b == Botones::SiNo) {
                *durante = f->en_curso();
                // A second click on the button is part of the press that runs the purge.
                QTest::mouseClick(f->Command_Eliminar_Todos_P, Qt::LeftButton);
            }
            return MensajesPrueba::mostrar(t, b, i, ti);
        }
    } reentrada;
    reentrada.f = &f;
    reentrada.durante = &durante;
    usar_servicio_mensajes(&reentrada);
    pulsar(f.Command_Eliminar_Todos_P);
    // The service is put back before reentrada goes out of scope, so that later messages do not
    // reach an object that is gone.
    usar_servicio_mensajes(&mensajes);
    EXPECT_TRUE(durante);
    // One question and one result: a purge started by the inner click would have asked again and
    // raised the count. The two payments of January 2023 go, 8 - 2 = 6.
    EXPECT_EQ(reentrada.textos().size(), 2);
    EXPECT_EQ(filas("recibos_propietarios"), 6);
    EXPECT_FALSE(f.en_curso());
}

// Memory that runs out in the purge's work, on its worker: the purge ends and rolls back,
// the user is told once, nothing stays held or shown, the screen closes, and the next
// purge runs.
TEST_F(Historicos, UnaPurgaSinMemoriaSeDiceUnaVezYLaSiguienteCorre)
{
#ifdef VELMORA_SANITIZADO
    GTEST_SKIP() << "the sanitizers' allocator is not wrapped";
#endif
    const QString pregunta = QStringLiteral(
        "¿Está seguro que desea eliminar todos los recibos de: Enero - 2024? NO PODRÁ RECUPERARLOS EN UN FUTURO.");
    Ficha_Eliminar_Historicos& f = abrir();
    f.Combo_Mes[0]->setEditText("Enero");
    f.Combo_Año[0]->setEditText("2024");
    agotar_memoria_en_trabajo = true;
    pulsar(f.Command_Eliminar_Todos_C);
    // The exchange checks that the failure was used and clears the flag in the same step, so a
    // failed check here cannot leave it armed for a later test.
    ASSERT_FALSE(agotar_memoria_en_trabajo.exchange(false)) << "the purge's work ran out of no memory";
    QCoreApplication::processEvents(); // what was told after a hold
    ASSERT_EQ(mensajes.textos().size(), 2) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(mensajes.visto(0).texto, pregunta);
    EXPECT_TRUE(mensajes.visto(1).texto.startsWith(QStringLiteral("Ocurrió un Error: ")))
        << mensajes.visto(1).texto.toStdString();
    EXPECT_EQ(filas("recibos_clientes"), 12);
    EXPECT_FALSE(f.en_curso()) << "the purge was left running";
    EXPECT_TRUE(f.Label_Estado->isHidden());
    EXPECT_FALSE(pantalla_retenida());
    EXPECT_FALSE(trabajo_aparte_en_curso());
    EXPECT_FALSE(cargando_visible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f.close()) << "the screen stays open as if a purge ran";
    // A plain processEvents does not run deferred deletions, so they are sent by hand. The
    // reference f must not be used from here on, since closing may have led to its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Ficha_Eliminar_Historicos& otra = abrir();
    otra.Combo_Mes[0]->setEditText("Enero");
    otra.Combo_Año[0]->setEditText("2024");
    mensajes.vistos.clear();
    pulsar(otra.Command_Eliminar_Todos_C);
    EXPECT_EQ(mensajes.textos(),
              QStringList({pregunta, QStringLiteral("Todos los recibos de Enero - 2024 han sido eliminados.")}));
    EXPECT_EQ(filas("recibos_clientes"), 9);
}

} // namespace

namespace {

TEST_F(Historicos, ElClienteLlegaDelSelector)
{
    Ficha_Eliminar_Historicos& f = abrir();
    // This step plays the user in the picker. The choice travels through g_clientes, not through
    // the dialog's result, and the screen takes the id and the name from there once the dialog has
    // closed.
    modal.pasos.push_back([&](QDialog&) {
        g_clientes.id_cliente_preseleccionado = QString::number(ana);
        g_clientes.nombre_cliente_preseleccionado = "Ana Ruiz";
        return int(QDialog::Accepted);
    });
    pulsar(f.Picture_Buscar_Clientes);
    EXPECT_EQ(modal.clases(), QStringList({"Ficha_Buscar_Clientes"}));
    EXPECT_EQ(f.Text_Cliente->text(), "Ana Ruiz");
    pulsar(f.Command_Eliminar_Recibos_C_C);
    EXPECT_EQ(mensajes.ultimo().texto, "Todos los recibos de Ana Ruiz han sido eliminados");
    EXPECT_EQ(abrir_consulta("select count(*) from recibos_clientes where id_cliente=?", {ana}).valor(0, 0).toInt(), 0);
    EXPECT_EQ(filas("recibos_clientes"), 8);
}

class MenusAjustes : public PantallasAjustes {};

TEST_F(MenusAjustes, CadaPantallaDeLosMenusSeAbre)
{
    // abrir_pantalla finds screens by name, so they are registered before the loop. The modal
    // record then shows one dialog for each name, in the order asked.
    registrar_pantallas_ajustes();
    const QStringList nombres = {"Ficha_Datos_Empresa", "Ficha_Configurar_Red", "Ficha_Configuracion_General",
                                 "Ficha_Guia_Telefono", "Ficha_Eliminar_Historicos"};
    for (const QString& n : nombres) EXPECT_TRUE(abrir_pantalla(n, nullptr)) << n.toStdString();
    EXPECT_EQ(modal.clases(), nombres);
    EXPECT_TRUE(mensajes.vistos.empty());
}

} // namespace
