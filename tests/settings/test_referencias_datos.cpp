// Option lists, provinces and towns, and the entry points the cards call.
#include "data/base_datos.h"
#include "settings/ajustes_servicios.h"
#include "settings/referencias_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QComboBox>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Fixture for the option lists, provinces and towns. Each test starts with `menu_combos` and
// `poblaciones` empty, so exact counts and lists can be expected. The helpers insert straight into
// the tables and return the row id, which lets a test plant what the entry points would refuse,
// such as two equal options. `provincias` is not emptied here: a test that depends on its content
// does so itself.
class Referencias : public EntornoPrueba {
protected:
    qint64 opcion(const QString& lista, const QString& texto)
    {
        return conexion().insertar(QStringLiteral("menu_combos"), {{"nombre_combo", lista}, {"texto_combo", texto}}).id;
    }
    qint64 poblacion(const QString& nombre, const QString& provincia)
    {
        return conexion().insertar(QStringLiteral("poblaciones"), {{"poblacion", nombre}, {"provincia", provincia}}).id;
    }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        ejecutar_sql(QStringLiteral("delete from menu_combos"));
        ejecutar_sql(QStringLiteral("delete from poblaciones"));
    }
};

TEST_F(Referencias, LasListasDeOpcionesConservanSusTextosEnElOrdenDeLaTabla)
{
    opcion("Combo_Tipo", "Piso");
    opcion("Combo_Certificado", "A");
    opcion("Combo_Tipo", "Chalet");
    // "Chalet" comes after "Piso" although it sorts before it, so an alphabetical list would fail
    // here.
    EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso", "Chalet"}));
    EXPECT_EQ(opciones_combo("Combo_Certificado"), QStringList({"A"}));
    EXPECT_TRUE(opciones_combo("Combo_Otro").isEmpty());
}

TEST_F(Referencias, UnaOpcionNuevaSoloSeRechazaSiSuListaYaLaTieneSinMirarMayusculas)
{
    opcion("Combo_Tipo", "Piso");
    opcion("Combo_Certificado", "Ático");
    // Nothing is stored on a refusal: the list read at the end still holds the single "Piso", in
    // its first spelling.
    EXPECT_FALSE(anadir_opcion("Combo_Tipo", "piso"));
    EXPECT_TRUE(anadir_opcion("Combo_Tipo", "ÁTICO")); // only the other list holds it
    EXPECT_FALSE(anadir_opcion("Combo_Certificado", "ático"));
    // The quote must arrive as plain text; the list read below has to give it back unchanged.
    EXPECT_TRUE(anadir_opcion("Combo_Tipo", "L'Hospitalet ' or 1=1"));
    EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso", "ÁTICO", "L'Hospitalet ' or 1=1"}));
}

TEST_F(Referencias, CambiarYEliminarActuanSobreLaFilaElegidaAunConTextosGemelos)
{
    const qint64 a = opcion("Combo_Tipo", "Local");
    const qint64 b = opcion("Combo_Tipo", "Local");
    // Both rows have the same list and text, so only the id tells them apart. One option left
    // afterwards proves that the twin was not deleted along with it.
    EXPECT_TRUE(borrar_opcion(b));
    EXPECT_FALSE(borrar_opcion(b));
    EXPECT_TRUE(modificar_opcion(a, QString())); // an empty text is stored
    EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({""}));
    // Row `b` is gone by now, and changing a missing row reports false.
    EXPECT_FALSE(modificar_opcion(b, "x"));
}

TEST_F(Referencias, PueblosConUnNombreEnDosProvinciasConservanSuProvincia)
{
    const qint64 leon = poblacion("San Andrés", "León");
    const qint64 tenerife = poblacion("San Andrés", "Santa Cruz de Tenerife");
    poblacion("Astorga", "León");

    Desplegable combo;
    combo.setEditable(true);
    // Text left over from before the filling: "algo" must not survive it, as the check on
    // `currentText` shows.
    combo.setEditText("algo");
    // The province is matched without regard to case, accented letters included: "leÓn" finds
    // "León".
    rellenar_combo_poblaciones(&combo, "leÓn");
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Astorga");
    EXPECT_EQ(combo.itemText(1), "San Andrés");
    // The row id travels as item data. The name alone could not tell this San Andrés from the one
    // in Tenerife.
    EXPECT_EQ(combo.itemData(1).toLongLong(), leon);
    EXPECT_TRUE(combo.currentText().isEmpty() || combo.currentText() == "Astorga");

    // An empty province means no filter, so the three towns appear, both namesakes included.
    rellenar_combo_poblaciones(&combo, QString());
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(provincia_de_poblacion(tenerife), "Santa Cruz de Tenerife");
    EXPECT_EQ(provincia_de_poblacion(leon), "León");
    EXPECT_EQ(provincia_de_poblacion(999999), "");
}

TEST_F(Referencias, GuardarUnPuebloCompruebaElNombreSoloEnSuProvincia)
{
    poblacion("Mérida", "Badajoz");
    EXPECT_FALSE(anadir_poblacion("MÉRIDA", "badajoz"));
    EXPECT_TRUE(anadir_poblacion("Mérida", "Yucatán"));
    EXPECT_TRUE(anadir_poblacion("L'Alfàs del Pi", "Alicante"));
    EXPECT_EQ(listar_poblaciones("Alicante").size(), 1);
    EXPECT_TRUE(borrar_poblacion("l'alfàs del pi", "Alicante"));
    EXPECT_FALSE(borrar_poblacion("Mérida", "Alicante"));
    // One town planted and two accepted make three; one deletion succeeded, which leaves two.
    EXPECT_EQ(filas("poblaciones"), 2);
}

TEST_F(Referencias, RenombrarUnaProvinciaDejaSusPueblosConElNombreAntiguo)
{
    // With the table empty, the single accepted province is the one at index 0 below.
    ejecutar_sql(QStringLiteral("delete from provincias"));
    EXPECT_TRUE(anadir_provincia("Gerona"));
    EXPECT_FALSE(anadir_provincia("GERONA"));
    poblacion("Olot", "Gerona");
    const qint64 id = listar_provincias().at(0).id;
    EXPECT_TRUE(renombrar_provincia(id, "Girona"));
    // Towns keep the province as text, so renaming the province row does not reach them: Olot is
    // still listed under "Gerona" and not under "Girona".
    EXPECT_EQ(listar_poblaciones("Gerona").size(), 1);
    EXPECT_TRUE(listar_poblaciones("Girona").isEmpty());
    EXPECT_TRUE(borrar_provincia("girona"));
    EXPECT_FALSE(borrar_provincia("Girona"));
    // Deleting the province leaves its town in place as well.
    EXPECT_EQ(filas("poblaciones"), 1);
}

TEST_F(Referencias, ProvinciasYPueblosEnOrdenEspanol)
{
    ejecutar_sql(QStringLiteral("delete from provincias"));
    for (const char* p : {"Zamora", "Ávila", "almería", "Burgos"}) anadir_provincia(QString::fromUtf8(p));
    QStringList nombres;
    for (const Elemento& e : listar_provincias()) nombres << e.texto;
    // Plain code-point order would give Burgos, Zamora, almería, Ávila; here case and accents do
    // not move a name away from its letter.
    EXPECT_EQ(nombres, QStringList({"almería", "Ávila", "Burgos", "Zamora"}));
}

} // namespace
