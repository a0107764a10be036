#pragma once
// The shop-window screen: a property, up to 27 of its photos as thumbnails, six chosen
// photos, a template, the sheet colours and fonts, and "Generar Ficha".

#include "core/cajas.h"
#include "core/pantalla.h"
#include "shop_window/cargador_imagenes.h"
#include "shop_window/escaparate_datos.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velmora {

class Ficha_Escaparate : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Escaparate(QWidget* padre = nullptr);
    ~Ficha_Escaparate() override;

    // The property on the screen (0 none).
    qint64 casa() const { return id_casa_; }
    // Whether the thumbnails of the property are still being read (tests, bench).
    bool cargando_miniaturas() const { return cargador_miniaturas_.pendientes() > 0; }

    QLabel* Label_Vivienda = nullptr;
    Desplegable* Combo_Casa = nullptr;
    QToolButton* Picture_BuscarCasa = nullptr;
    QToolButton* Picture_Fotos = nullptr;
    QToolButton* Picture_Casa = nullptr;
    QWidget* Ficha = nullptr;
    QGroupBox* Frame_Imagenes = nullptr;
    std::array<QLabel*, 28> Imagen{};
    QGroupBox* Frame_SelImagenes = nullptr;
    std::array<QLabel*, 7> Fotos{}; // 1..6
    QPushButton* Command_Volver_Insertar = nullptr;
    QGroupBox* Frame_Plantillas = nullptr;
    QLabel* Label_Descripcion = nullptr;
    Desplegable* Combo_Plantillas = nullptr;
    QPushButton* Command_Generar = nullptr; // "Crear Plantilla": never shown
    QPushButton* Command_Generar_W = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QWidget* Frame_Colores = nullptr;
    QLabel* Label_Ctitulo = nullptr;
    QLabel* Label_CLetra = nullptr;
    QLabel* Label_CFondo = nullptr;
    QLabel* Label_CLetraDatos = nullptr;
    QLabel* Label_Cbordes = nullptr;
    std::array<QLabel*, 5> Label_Text{};
    QPushButton* Command_Guardar_Colores = nullptr;
    QWidget* Frame_Conf = nullptr;
    std::array<QLabel*, 3> Label_Conf{};
    std::array<Desplegable*, 3> Combo_Letra{};
    std::array<Desplegable*, 3> Combo_Tamaño{};
    QPushButton* Command_Guardar = nullptr;

signals:
    // Every thumbnail of the property chosen last has arrived (or none was to come).
    void miniaturas_cargadas();

protected:
    void cargar() override;
    void activar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void preparar_ficha_escaparate();
    void cargar_ficha_escaparate(const LetrasEscaparate& l);
    void rellenar_combo_fichas_escaparate();
    void cargar_colores(const ColoresEscaparate& c);
    void pintar_muestras();

    void Combo_Casa_Click();
    void limpiar_imagenes_escaparate();
    void Imagen_DblClick(int index);
    void Command_Volver_Insertar_Click();
    void Picture_BuscarCasa_Click();
    void Picture_Casa_Click();
    void Picture_Fotos_Click();
    void Command_Generar_W_Click();
    void elegir_color(long ColoresEscaparate::*color);
    void Command_Guardar_Colores_Click();
    void Command_Guardar_Click();

    // The property the combo's text names (casa_de_lista; id 0 for one that no longer
    // exists), whether its photos' folder exists and its first photos. Throws ErrorBD.
    struct FotosEscaparate {
        qint64 id = 0;
        bool carpeta = false;
        QStringList fotos;
    };
    FotosEscaparate fotos_del_combo() const;
    // Whether the box shows the chosen property; else the user is told to choose one.
    bool casa_a_la_vista();
    void miniatura_lista(int i, const QImage& imagen);

    qint64 id_casa_ = 0;
    ColoresEscaparate colores_;
    // What the screen showed of escaparate.ini (or last saved): a save writes only what
    // differs from it.
    std::optional<ColoresEscaparate> colores_mostrados_;
    std::optional<LetrasEscaparate> letras_mostradas_;
    std::array<bool, 28> miniatura_llena_{};
    CargadorImagenes cargador_miniaturas_;
    CargadorImagenes cargador_fotos_;
};

} // namespace velmora
