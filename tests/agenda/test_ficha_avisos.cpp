// The notices screen: today's notices from the main window, a notice for the property
// handed over, the refusals, loading, changing and deleting a notice, and the search.
#include "agenda/avisos_datos.h"
#include "agenda/ficha_avisos.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "data/valores_programa.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class FichaAvisos : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
    qint64 aviso(qint64 casa, const QDate& vence, const QString& motivo, qint64 cliente = 0)
    {
        Aviso a;
        a.id_casa = casa;
        a.id_cliente = cliente;
        a.fecha = QDate(2026, 1, 1);
        a.fecha_aviso = vence;
        a.motivo = motivo;
        a.estado = QStringLiteral("Pendiente");
        return anadir_aviso(a);
    }
    static QStringList motivos(const Ficha_Avisos& f)
    {
        QStringList r;
        for (int i = 0; i < f.grid_avisos->filas(); ++i) r << f.grid_avisos->texto(i, 4);
        return r;
    }
};

TEST_F(FichaAvisos, LosDeHoyDesdeLaVentanaPrincipal)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const QDate hoy = QDate::currentDate();
    aviso(casa, hoy, QStringLiteral("Hoy uno"));
    aviso(casa, hoy.addDays(1), QStringLiteral("Mañana"));
    aviso(casa, hoy, QStringLiteral("Hoy dos"));
    g_listados.sql_listado.tipo = PresetListado::Tipo::AvisosDelDia;
    g_listados.sql_listado.desde = fecha_bd(hoy);
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    EXPECT_EQ(motivos(f), (QStringList{"Hoy uno", "Hoy dos"}));
    EXPECT_EQ(f.grid_avisos->texto(0, 3), "No Encontrado"); // no client
    EXPECT_EQ(f.Combo_Motivo->count(), 3);                  // the reasons stored so far
    EXPECT_EQ(f.Combo_Motivo_Buscar->currentText(), "Motivo...");
    EXPECT_EQ(f.Text_Avisos[0]->text(), hoy.toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(FichaAvisos, UnAvisoDeLaCasaEntregada)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const qint64 otra = nueva_casa(QStringLiteral("R2"), QStringLiteral("Calle Luna 1")); // same address
    const qint64 cliente = nuevo_cliente(QStringLiteral("Eva"), QStringLiteral("Gil"));
    aviso(otra, QDate(2026, 1, 5), QStringLiteral("De la otra"));
    aviso(casa, QDate(2026, 1, 6), QStringLiteral("De esta"));
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Luna 1");
    g_casas.id_casa_preseleccionada = QString::number(casa);
    g_clientes.nombre_cliente_preseleccionado = QStringLiteral("Eva Gil");
    g_clientes.id_cliente_preseleccionado = QString::number(cliente);
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    EXPECT_EQ(f.casa(), casa);
    EXPECT_EQ(f.cliente(), cliente);
    EXPECT_EQ(motivos(f), QStringList{"De esta"});

    // F. Aviso that is no date: refused, nothing stored.
    const QDate hoy = QDate::currentDate();
    f.Text_Avisos[1]->setText(QStringLiteral("32/01/2026"));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(mensajes.ultimo().texto, "Es necesario indicar la fecha del aviso.");
    EXPECT_EQ(filas(QStringLiteral("avisos")), 2);
    f.Text_Avisos[0]->setText(QStringLiteral("no es fecha")); // recorded today then
    f.Text_Avisos[1]->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
    f.Combo_Motivo->setEditText(QStringLiteral("Revisar caldera"));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(mensajes.ultimo().texto, "La información ha sido almacenada correctamente");
    const Consulta q = abrir_consulta(QStringLiteral("select * from avisos order by id desc limit 1"));
    EXPECT_EQ(q.entero("id_casa"), casa);
    EXPECT_EQ(q.entero("id_cliente"), cliente);
    EXPECT_EQ(q.texto("fecha"), fecha_bd(hoy));
    EXPECT_EQ(q.texto("fecha_aviso"), fecha_bd(hoy));
    cerrar_pantallas_abiertas();

    // Back on the main window, opened again without a property: refused.
    reiniciar_valores_principal();
    Ficha_Avisos& g = pantalla<Ficha_Avisos>();
    g.show();
    g.Text_Avisos[1]->setText(QStringLiteral("01/02/2026"));
    ASSERT_TRUE(pulsar(g.Command_Guardar));
    EXPECT_EQ(mensajes.ultimo().texto, "Debe indicar la vivienda, para poder almacenar el aviso.");
}

TEST_F(FichaAvisos, CargarModificarYEliminarUnAviso)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const qint64 cliente = nuevo_cliente(QStringLiteral("Eva"), QStringLiteral("Gil"));
    const qint64 id = aviso(casa, QDate(2026, 3, 1), QStringLiteral("Cobro"), cliente);
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    ASSERT_TRUE(doble_pulsar_celda(f.grid_avisos, 0, 2)); // the empty row of an empty list
    EXPECT_EQ(mensajes.textos(), QStringList{"El aviso no existe, puede que haya sido eliminado"});

    ASSERT_TRUE(pulsar(f.Command_Buscar)); // no criterion: every notice
    ASSERT_EQ(f.grid_avisos->id(0), id);
    ASSERT_TRUE(doble_pulsar_celda(f.grid_avisos, 0, 2));
    EXPECT_EQ(f.aviso_actual(), id);
    EXPECT_EQ(f.Text_Avisos[1]->text(), "01/03/2026");
    EXPECT_EQ(f.Combo_Clientes->currentText(), "Eva Gil");
    EXPECT_TRUE(f.Command_Guardar->isHidden());
    // Not rented to this client.
    ASSERT_TRUE(pulsar(f.Picture_Ficha[2]));
    EXPECT_EQ(mensajes.ultimo().texto, "La vivienda no está actualmente alquilada al cliente");

    f.Text_Avisos[1]->setText(QString());
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.ultimo().texto, "Es necesario indicar la fecha del aviso.");
    EXPECT_EQ(leer_aviso(id)->fecha_aviso, QDate(2026, 3, 1));
    f.Text_Avisos[1]->setText(QStringLiteral("05/03/2026"));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.ultimo().texto, "El aviso ha sido modificado correctamente");
    EXPECT_EQ(leer_aviso(id)->fecha_aviso, QDate(2026, 3, 5));

    mensajes.responder({Respuesta::No});
    ASSERT_TRUE(pulsar(f.Command_Eliminar));
    EXPECT_TRUE(leer_aviso(id));
    ASSERT_TRUE(pulsar(f.Command_Eliminar));
    EXPECT_EQ(mensajes.ultimo().texto, "El aviso ha sido eliminado correctamente.");
    EXPECT_FALSE(leer_aviso(id));
    EXPECT_FALSE(f.Command_Guardar->isHidden());
}

// A change keeps the recording day the card could not show when its box was left as
// shown; a day typed there is written.
TEST_F(FichaAvisos, ModificarOtroCampoConservaElDiaDeAltaQueLaFichaNoLee)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const qint64 id = aviso(casa, QDate(2026, 3, 1), QStringLiteral("Cobro"));
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    const auto fecha = [id] { return abrir_consulta("select fecha from avisos where id = ?", {id}).valor(0, 0); };
    const QVariant nula;
    for (const QVariant& guardada : {QVariant("31/12/2020"), QVariant("2026-02-31"), QVariant("abc"), nula}) {
        SCOPED_TRACE(guardada.toString().toStdString());
        ejecutar_sql("update avisos set fecha = ? where id = ?", {guardada, id});
        ASSERT_TRUE(pulsar(f.Command_Buscar));
        ASSERT_TRUE(doble_pulsar_celda(f.grid_avisos, 0, 2));
        ASSERT_EQ(f.aviso_actual(), id);
        EXPECT_EQ(f.Text_Avisos[0]->text(), QString());
        f.Text_Avisos_2->setPlainText(guardada.toString());
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(mensajes.ultimo().texto, "El aviso ha sido modificado correctamente");
        EXPECT_EQ(leer_aviso(id)->observaciones, guardada.toString());
        EXPECT_EQ(fecha().isNull(), guardada.isNull());
        EXPECT_EQ(fecha().toString(), guardada.toString());
    }
    f.Text_Avisos[0]->setText(QStringLiteral("02/01/2026"));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(leer_aviso(id)->fecha, QDate(2026, 1, 2));
}

// What the user did not edit goes back byte for byte: the reason, the state and the notes
// holding a value longer than a box, a separator or a NUL shown as a blank (CR LF and
// U+2028 a line feed in the notes). Only the notice's day typed, "Modificar".
TEST_F(FichaAvisos, ModificarOtroCampoDejaCadaTextoComoSeLeyo)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const char* const columnas[] = {"motivo", "estado", "observaciones"};
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        const qint64 id = aviso(casa, QDate(2026, 3, 1), valor);
        for (const char* c : columnas)
            ejecutar_sql(QStringLiteral("update avisos set %1 = ? where id = ?").arg(c), {valor, id});
        QStringList antes;
        for (const char* c : columnas) antes << bytes_guardados("avisos", c, id);
        Ficha_Avisos& f = pantalla<Ficha_Avisos>();
        f.show();
        ASSERT_TRUE(pulsar(f.Command_Buscar));
        ASSERT_TRUE(doble_pulsar_celda(f.grid_avisos, 0, 2));
        ASSERT_EQ(f.aviso_actual(), id);
        ASSERT_TRUE(reescribir(f.Text_Avisos[1], QStringLiteral("05/03/2026")));
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(mensajes.ultimo().texto, "El aviso ha sido modificado correctamente");
        EXPECT_EQ(leer_aviso(id)->fecha_aviso, QDate(2026, 3, 5));
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(bytes_guardados("avisos", columnas[i], id), antes[i]) << columnas[i];
        delete &f;
        ejecutar_sql("delete from avisos");
    }
}

TEST_F(FichaAvisos, VerAlquilerAbreElAlquilerDeEsaCasaYCliente)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const qint64 cliente = nuevo_cliente(QStringLiteral("Eva"), QStringLiteral("Gil"));
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, QDate::currentDate(), QDate::currentDate().addDays(30));
    const qint64 id = aviso(casa, QDate(2026, 3, 1), QStringLiteral("Cobro"), cliente);
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    f.ver_aviso(id);
    ASSERT_TRUE(pulsar(f.Picture_Ficha[2]));
    EXPECT_TRUE(modal.clases().contains("Ficha_Alquilar")) << modal.clases().join(",").toStdString();
}

// The client comes from what the box shows, never from an earlier choice: a name of no
// client typed and confirmed with Enter joins no list and the notice names no client.
TEST_F(FichaAvisos, UnClienteEscritoQueNoEsNingunoNoDejaElClienteElegidoAntes)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const qint64 cliente = nuevo_cliente(QStringLiteral("Eva"), QStringLiteral("Gil"));
    nuevo_cliente(QStringLiteral("Luis"), QStringLiteral("Sanz"));
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Luna 1");
    g_casas.id_casa_preseleccionada = QString::number(casa);
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    ASSERT_TRUE(activar_ventana(&f));
    ASSERT_TRUE(escoger(f.Combo_Clientes, QStringLiteral("Eva Gil")));
    const int clientes = f.Combo_Clientes->count();
    ASSERT_TRUE(pulsar(f.Combo_Clientes));
    f.Combo_Clientes->lineEdit()->selectAll();
    ASSERT_TRUE(escribir(f.Combo_Clientes, QStringLiteral("Cliente Desconocido")));
    ASSERT_TRUE(tecla(f.Combo_Clientes, Qt::Key_Return));
    EXPECT_EQ(f.Combo_Clientes->count(), clientes);
    EXPECT_EQ(f.cliente(), cliente); // Enter chose nothing
    f.Text_Avisos[1]->setText(QStringLiteral("01/02/2026"));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(mensajes.textos(), QStringList{"La información ha sido almacenada correctamente"});
    const Consulta q = abrir_consulta(QStringLiteral("select * from avisos order by id desc limit 1"));
    EXPECT_EQ(q.entero("id_casa"), casa);
    EXPECT_EQ(q.entero("id_cliente"), 0);
}

// A property typed over the one chosen, the box then left by Enter, Tab or Guardar
// itself: the notice is stored on the property the box shows (its stored address holding
// a line break, shown as a blank; the address of an active and a withdrawn property, in
// any case, the active one, the list's entry), never on the one chosen before; a text of
// no property is refused. The client box alike, a name typed in any case.
TEST_F(FichaAvisos, ElAvisoSeGuardaEnLaViviendaYElClienteQueMuestranLasCajas)
{
    const qint64 elegida = nueva_casa(QStringLiteral("R1"), QStringLiteral("Aaa Calle Sol"));
    const qint64 mostrada = nueva_casa(QStringLiteral("R2"), QStringLiteral("Aab\r\nCalle Sol"));
    const qint64 eva = nuevo_cliente(QStringLiteral("Eva"), QStringLiteral("Gil"));
    const qint64 ana = nuevo_cliente(QStringLiteral("Ana"), QStringLiteral("Gil\u2028Ruiz"));
    const qint64 sol = nuevo_cliente(QStringLiteral("AAA"), QStringLiteral("Eva Sol"));
    const qint64 activa = casas_gemelas();
    struct Caso {
        std::string nombre;
        Salida salida;
        QString casa, cliente;      // typed
        qint64 id_casa, id_cliente; // stored; 0 for a refusal
    };
    std::vector<Caso> casos;
    for (const Salida s : salidas()) {
        casos.push_back({nombre_salida(s), s, "Aab Calle Sol", "Ana Gil Ruiz", mostrada, ana});
        casos.push_back({std::string(nombre_salida(s)) + ", an address a withdrawn property shares", s,
                         DIRECCION_GEMELA, "Ana Gil Ruiz", activa, ana});
        casos.push_back({std::string(nombre_salida(s)) + ", in another case", s, DIRECCION_GEMELA.toLower(),
                         "aaa eva sol", activa, sol});
        casos.push_back({std::string(nombre_salida(s)) + ", no property", s, "Calle Ninguna", "Ana Gil Ruiz", 0, 0});
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ficha_Avisos& f = pantalla<Ficha_Avisos>();
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        ASSERT_TRUE(escoger_dato(f.Combo_Casas, elegida));
        ASSERT_TRUE(escoger_dato(f.Combo_Clientes, eva));
        f.Text_Avisos[1]->setText(QStringLiteral("01/02/2026"));
        ASSERT_TRUE(teclear_en_lista(f.Combo_Clientes, c.cliente, c.salida));
        ASSERT_TRUE(teclear_en_lista(f.Combo_Casas, c.casa, c.salida));
        const int antes = filas(QStringLiteral("avisos"));
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        if (c.id_casa == 0) {
            EXPECT_EQ(mensajes.ultimo().texto, "Debe indicar la vivienda, para poder almacenar el aviso.");
            EXPECT_EQ(filas(QStringLiteral("avisos")), antes);
        } else {
            EXPECT_EQ(mensajes.ultimo().texto, "La información ha sido almacenada correctamente");
            const Consulta q = abrir_consulta(QStringLiteral("select * from avisos order by id desc limit 1"));
            EXPECT_EQ(q.entero("id_casa"), c.id_casa);
            EXPECT_EQ(q.entero("id_cliente"), c.id_cliente);
        }
        cerrar_pantallas_abiertas();
    }
}

} // namespace
