// A screen's save runs beside the windows (guardar_aparte, and escribir_y_avisar over it):
// the windows' thread touches no disk, the message comes once, after the save and the
// hold, a failure leaves nothing half done, and what the user does meanwhile goes to no one.
#include "core/escritura.h"
#include "core/pantalla_retenida.h"
#include "core/registro_paradas.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/puerta.h"
#include "support/pulsar.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::prueba {
namespace {

class GuardarAparte : public EntornoPrueba {
protected:
    void TearDown() override
    {
        dejar_de_vigilar_disco();
        usar_servicio_mensajes(&mensajes);
        EntornoPrueba::TearDown();
    }
};

int provincias(const QString& nombre)
{
    return abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = ?"), {nombre})
        .valor(0, 0)
        .toInt();
}

// The messages shown, and whether any came while the screen was held or a save ran.
struct MensajesTrasGuardar : MensajesPrueba {
    int dentro = 0;
    Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) override
    {
        if (pantalla_retenida() || trabajo_aparte_en_curso()) ++dentro;
        return MensajesPrueba::mostrar(texto, botones, icono, titulo);
    }
};

// escribir_y_avisar pressed in a window, for a save that stores, one whose row is gone and
// one that fails half way: the windows' thread touches no disk, one message comes after
// the save, and the failed save stored nothing of its transaction.
TEST_F(GuardarAparte, EscribirYAvisarGuardaAparteYAvisaUnaVezDespues)
{
    struct Caso {
        const char* que;
        std::function<bool()> escribir;
        QString mensaje;
        Icono icono;
        int filas; // rows 'Guardada' left
    };
    const Caso casos[] = {
        {"stored",
         [] {
             ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Guardada')"));
             return true;
         },
         QStringLiteral("Hecho"), Icono::Informacion, 1},
        {"row gone", [] { return false; }, QStringLiteral("No encontrado"), Icono::Critico, 0},
        {"failed half way",
         [] {
             Transaccion t(conexion());
             ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Guardada')"));
             ejecutar_sql(QStringLiteral("insert into tabla_que_no_existe values (1)"));
             t.confirmar();
             return true;
         },
         QStringLiteral("Ocurrió un Error: "), Icono::Critico, 0},
    };
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Ficha"));
    auto* boton = new QPushButton(QStringLiteral("Guardar"), &ventana);
    ventana.setCentralWidget(boton);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ejecutar_sql(QStringLiteral("delete from provincias where provincia = 'Guardada'"));
        MensajesTrasGuardar vistos;
        usar_servicio_mensajes(&vistos);
        QStringList lineas;
        vigilar_disco([&](const QString& l) { lineas << l; });
        const QMetaObject::Connection con = QObject::connect(boton, &QPushButton::clicked, [&] {
            escribir_y_avisar(c.escribir, QStringLiteral("No encontrado"), QStringLiteral("Hecho"));
        });
        ASSERT_TRUE(pulsar(boton));
        QObject::disconnect(con);
        dejar_de_vigilar_disco();
        usar_servicio_mensajes(&mensajes);
        EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();
        ASSERT_EQ(vistos.vistos.size(), 1u) << vistos.textos().join(u'|').toStdString();
        EXPECT_TRUE(vistos.ultimo().texto.startsWith(c.mensaje)) << vistos.ultimo().texto.toStdString();
        EXPECT_EQ(vistos.ultimo().icono, c.icono);
        EXPECT_EQ(vistos.dentro, 0) << "the message came before the save's end";
        EXPECT_EQ(provincias(QStringLiteral("Guardada")), c.filas);
    }
}

// A click made while a save runs acts neither meanwhile nor after it; the save is stored
// once and its message comes after. The same click acts once the save is over.
TEST_F(GuardarAparte, LoPulsadoDuranteElGuardadoNoVaANadie)
{
    QPushButton boton(QStringLiteral("Eliminar"));
    int pulsaciones = 0;
    QObject::connect(&boton, &QPushButton::clicked, [&] { ++pulsaciones; });
    boton.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&boton));

    Puerta puerta;
    bool pulsadas = false, abierta = false;
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso() || pulsadas) return;
        pulsadas = true;
        encolar_clic(&boton);
        puerta.abrir();
    });
    turnos.start(1);
    const bool hecho = escribir_y_avisar(
        [&] {
            abierta = puerta.esperar();
            ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Durante')"));
            return true;
        },
        QStringLiteral("No encontrado"), QStringLiteral("Hecho"));
    turnos.stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(abierta) << "the save ran on the windows' thread";
    EXPECT_TRUE(hecho);
    ASSERT_TRUE(pulsadas);
    EXPECT_EQ(pulsaciones, 0) << "input made during the save reached the button";
    EXPECT_EQ(provincias(QStringLiteral("Durante")), 1);
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Hecho")});
    ASSERT_TRUE(pulsar(&boton));
    EXPECT_EQ(pulsaciones, 1);
}

} // namespace
} // namespace velmora::prueba
