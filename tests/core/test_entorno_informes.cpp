// The data of the printed reports: each command's rows, the grouped commands,
// parameters given as text, and the check before a report.

#include "core/entorno_informes.h"
#include "data/rutas.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Tests of the report queries against a database seeded row by row. Each test inserts through the
// fixture's shared connection, calls a command and checks the rows it returns. Grouped results
// pair the parent rows in filas with hijos_de, whose entry for each parent lists row positions in
// hijos. The commands are not handed a connection, so the last two tests switch or close the
// shared one first and check what the reports do then.
class EntornoInformes : public EntornoPrueba {
protected:
    // Returns the new row's id, which the tests use as id_casa to link rentals, appointments and
    // inventories to the property.
    qint64 casa(const QString& direccion, const QString& estado = QStringLiteral("Activa"))
    {
        return conexion().insertar(QStringLiteral("casas"), {{"direccion_casa", direccion}, {"estado", estado}}).id;
    }
    // Gives the values in row order and as text, so a comparison checks the order too, and ids
    // must be compared as strings.
    static QStringList columna(const Consulta& c, const QString& nombre)
    {
        QStringList r;
        for (int i = 0; i < c.total(); ++i) r << c.valor(i, nombre).toString();
        return r;
    }
};

TEST_F(EntornoInformes, CadaAlquilerConSuCasaActiva)
{
    const qint64 a = casa(QStringLiteral("Calle A"));
    const qint64 b = casa(QStringLiteral("Calle B"), QStringLiteral("Borrado"));
    const qint64 c = casa(QStringLiteral("Calle C"), QStringLiteral("activa"));
    // Inserted out of id order, with 999 matching no property, so the expected list below shows
    // that parents keep their insertion order and stay even when they have no child.
    for (qint64 id : {c, b, a, qint64(999)})
        conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", id}, {"fecha_desde", QDate(2026, 1, 1)}});

    const DatosInforme d = Command10();
    ASSERT_TRUE(d.agrupados());
    ASSERT_EQ(d.filas.total(), 4);
    EXPECT_EQ(columna(d.filas, QStringLiteral("id_casa")),
              (QStringList{QString::number(c), QString::number(b), QString::number(a), "999"}));
    // Stops the test here if the sizes differ, since the lambda below indexes hijos_de from 0 to 3
    // unchecked.
    ASSERT_EQ(d.hijos_de.size(), 4);
    auto direccion = [&](int padre) {
        QStringList r;
        for (int h : d.hijos_de[padre]) r << d.hijos->valor(h, QStringLiteral("direccion_casa")).toString();
        return r;
    };
    // The state was stored as "activa", so the match on it must ignore case.
    EXPECT_EQ(direccion(0), QStringList{"Calle C"});
    EXPECT_EQ(direccion(1), QStringList{}); // withdrawn property: no child
    EXPECT_EQ(direccion(2), QStringList{"Calle A"});
    EXPECT_EQ(direccion(3), QStringList{}); // property gone
}

TEST_F(EntornoInformes, LasCitasDesdeAyerALaMismaHoraConSuCasa)
{
    const qint64 a = casa(QStringLiteral("Calle A"));
    const QDate hoy(2026, 3, 15);
    struct Cita {
        int dias;
        const char* cliente;
    };
    // The dates are 13, 14, 15 and 18 March, stored without a time.
    for (const Cita& c : {Cita{-2, "anteayer"}, Cita{-1, "ayer"}, Cita{0, "hoy"}, Cita{3, "luego"}})
        conexion().insertar(QStringLiteral("citas"),
                            {{"fecha_cita", hoy.addDays(c.dias)}, {"cliente", c.cliente}, {"id_casa", a}});
    // The time is passed in, so the result does not depend on the day the test runs. At 10:30 on
    // the 15th, the appointment dated the 14th is already left out.
    const DatosInforme d = angeda(QDateTime(hoy, QTime(10, 30)));
    EXPECT_EQ(columna(d.filas, QStringLiteral("cliente")), (QStringList{"hoy", "luego"}));
    // Both appointments are for the same property, so both parents point at child row 0 instead of
    // each having a copy.
    EXPECT_EQ(d.hijos_de, (QVector<QVector<int>>{{0}, {0}}));
}

TEST_F(EntornoInformes, RecibosDeUnMesYUnIdDadoComoTexto)
{
    auto recibo = [](const char* mes, const char* anio) {
        return conexion().insertar(QStringLiteral("recibos_clientes"), {{"mes", mes}, {"año", anio}}).id;
    };
    const qint64 r1 = recibo("Enero", "2026");
    recibo("Enero", "2025");
    const qint64 r3 = recibo("Enero", "2026");
    recibo("Febrero", "2026");
    EXPECT_EQ(columna(Command12(QStringLiteral("Enero"), QStringLiteral("2026")), QStringLiteral("id")),
              (QStringList{QString::number(r1), QString::number(r3)}));
    EXPECT_EQ(Command12(QStringLiteral("Marzo"), QStringLiteral("2026")).total(), 0);

    conexion().insertar(QStringLiteral("recibos_propietarios"), {{"mes", "Enero"}, {"año", "2026"}});
    EXPECT_EQ(Command13(QStringLiteral("Enero"), QStringLiteral("2026")).total(), 1);
    EXPECT_EQ(Command13(QStringLiteral("Enero"), QStringLiteral("2025")).total(), 0);

    struct Caso {
        QString id;
        int filas;
    };
    // Spaces around a number are accepted, while empty or non-numeric text gives no rows and no
    // error. "1 or 1=1" would match all four receipts if it were read as part of the query.
    for (const Caso& c : {Caso{QString::number(r3), 1}, Caso{QStringLiteral(" %1 ").arg(r3), 1}, Caso{QString(), 0},
                          Caso{QStringLiteral("abc"), 0}, Caso{QStringLiteral("1 or 1=1"), 0}})
        EXPECT_EQ(Command1(c.id).total(), c.filas) << c.id.toStdString();
    // The same parameter also takes a plain number.
    EXPECT_EQ(Command1(r1).valor(0, QStringLiteral("id")).toLongLong(), r1);
}

TEST_F(EntornoInformes, CasaInventarioYReciboDePropietario)
{
    const qint64 a = casa(QStringLiteral("Calle A"));
    casa(QStringLiteral("Calle B"));
    conexion().insertar(QStringLiteral("inventarios"), {{"id_casa", a}, {"mobiliario", "Sofá"}});
    const qint64 rp = conexion().insertar(QStringLiteral("recibos_propietarios"), {{"mes", "Mayo"}}).id;

    EXPECT_EQ(Command2(a).valor(0, QStringLiteral("direccion_casa")).toString(), QStringLiteral("Calle A"));
    EXPECT_EQ(Command2(QString::number(a)).total(), 1);
    EXPECT_EQ(Command4(QString::number(a)).valor(0, QStringLiteral("mobiliario")).toString(), QStringLiteral("Sofá"));
    // No inventory was inserted for this id, so the result is empty.
    EXPECT_EQ(Command4(a + 1).total(), 0);
    EXPECT_EQ(Command5(rp).total(), 1);
    EXPECT_EQ(Command5(QStringLiteral("x")).total(), 0);
    EXPECT_EQ(Command6().total(), 2);
}

TEST_F(EntornoInformes, LosInformesLeenLaBaseQueTieneAbiertaElPrograma)
{
    // Network mode: the program's connection is on the shared database.
    casa(QStringLiteral("Local"));
    // QFile::copy does not create missing folders, so the path must exist first.
    ASSERT_TRUE(QDir(carpeta.path()).mkpath(QStringLiteral("red/database")));
    const QString compartida = ruta(QStringLiteral("red/database/velmora.db"));
    ASSERT_TRUE(QFile::copy(plantilla_bd(), compartida));
    // QFile::copy carries over the permissions of its source, and the inserts below need a
    // writable file.
    QFile::setPermissions(compartida, QFile::ReadOwner | QFile::WriteOwner);
    g_rutas.base_datos_red = compartida;
    g_rutas.carpeta_datos = ruta(QStringLiteral("red"));
    conexion().cerrar();
    // From here casa() inserts into the shared file, because it goes through the same connection.
    conexion().abrir(compartida);
    casa(QStringLiteral("Compartida 1"));
    casa(QStringLiteral("Compartida 2"));

    EXPECT_NO_THROW(preparar_entorno_informes());
    // "Local" would show up here if the reports still read the first database.
    EXPECT_EQ(columna(Command6(), QStringLiteral("direccion_casa")), (QStringList{"Compartida 1", "Compartida 2"}));
}

TEST_F(EntornoInformes, SinBaseAbiertaNoHayInforme)
{
    conexion().cerrar();
    EXPECT_THROW(preparar_entorno_informes(), ErrorBD);
}

} // namespace
