// SPDX-License-Identifier: AGPL-3.0-or-later
// The fixture of the content widgets' tests: each widget shown by itself over
// a core loaded with the sample agenda, and a host that answers the core as
// the main window would and hands every Refrescar of a view to the widgets
// that show it; with the helpers that drive the widgets as a user would,
// through their component names, and save a screenshot of each in the build
// tree (VARNOLT_CAPTURAS).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Fecha.h"
#include "app/FormVarnolt.h"
#include "app/Regional.h"
#include "archetypes/Arquetipos.h"
#include "gui/ListaVarnolt.h"
#include "gui/PanelArquetipos.h"
#include "gui/PanelCSV.h"
#include "gui/PanelCatalogoArq.h"
#include "gui/PanelContactosDia.h"
#include "gui/PanelRangos.h"
#include "gui/TextoQt.h"
#include "support/AgendaDePrueba.h"

namespace varnolt::prueba {

namespace fs = std::filesystem;
using gui::ListaVarnolt;
using gui::Q;
using gui::S;

inline QApplication& AplicacionQt() {
    static int argc = 1;
    static char nombre[] = "gui_partes_tests";
    static char* argv[] = {nombre, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

inline std::string Fixture(const std::string& nombre) {
    return std::string(VARNOLT_FIXTURES) + "/arq/" + nombre;
}

inline std::string AgendaMuestra() {
    return std::string(VARNOLT_FIXTURES) + "/agendas/muestra_2024.csv";
}

// The test program lives in bin/, beside the dll folder of the build.
inline std::string CarpetaPrograma() {
    return fs::canonical("/proc/self/exe").parent_path().string();
}

inline void Procesar() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// The host of the widgets: answers the core as the main window would and
// hands every Refrescar of a view to the widgets that show it.
class Anfitrion : public IVentana {
  public:
    void MostrarMensaje(const std::string& texto) override { mensajes.push_back(texto); }
    void MostrarError(const std::string& texto) override { errores.push_back(texto); }
    void MostrarInformacion(const std::string& texto) override { informaciones.push_back(texto); }
    std::optional<std::vector<std::string>> PedirArchivosAgenda(const std::string&) override {
        return std::nullopt;
    }
    void MostrarProgreso() override {}
    void TituloProgreso(const std::string&) override {}
    void PosicionProgreso(int) override {}
    void CerrarProgreso() override {}
    void CerrarAviso() override {}
    void ProcesarMensajes() override {}
    void Refrescar(Vista vista) override {
        ++refrescos;
        if (alRefrescar) {
            alRefrescar(vista);
        }
    }
    std::optional<std::string> PedirArchivoGuardar(const PeticionGuardar& p) override {
        peticionesGuardar.push_back(p);
        return respuestaGuardar;
    }
    void CopiarAlPortapapeles(const std::string& texto) override { portapapeles.push_back(texto); }

    std::function<void(Vista)> alRefrescar;
    std::optional<std::string> respuestaGuardar;
    std::vector<PeticionGuardar> peticionesGuardar;
    std::vector<std::string> portapapeles;
    std::vector<std::string> mensajes;
    std::vector<std::string> errores;
    std::vector<std::string> informaciones;
    int refrescos = 0;
};

class Partes : public ::testing::Test {
  protected:
    Partes() : form(anfitrion), arq(form) {
        AplicacionQt();
        ConfiguracionRegional().SeparadorDecimal = '.';
        arq.CarpetaPrograma = CarpetaPrograma();
        arq.ArchivoArq = Fixture("completo.arq");
        anfitrion.alRefrescar = [this](Vista v) { Redirigir(v); };
    }
    ~Partes() override {
        anfitrion.alRefrescar = nullptr;
        contactos.reset();
        arquetipos.reset();
        catalogo.reset();
        rangos.reset();
        csv.reset();
        Procesar();
    }

    // The host's error box: the tests' widgets run every handler through it.
    gui::Ejecutor Ejecutar() {
        return [this](const std::function<void()>& accion) {
            try {
                accion();
            } catch (const std::exception& e) {
                anfitrion.MostrarError(e.what());
            }
        };
    }

    void Redirigir(Vista v) {
        if (v == Vista::ContactosDia && contactos) {
            contactos->Refrescar();
        }
        if ((v == Vista::Arquetipos || v == Vista::Listas) && arquetipos) {
            arquetipos->Refrescar();
        }
        if (v == Vista::Exportacion) {
            if (rangos) {
                rangos->Refrescar();
            }
            if (csv) {
                csv->Refrescar();
            }
        }
    }

    void CargarMuestra() {
        form.CargarAgendas({AgendaMuestra()});
        ASSERT_TRUE(form.DataCargada);
        ASSERT_GT(form.LBArqTra.Count(), 0);
    }

    // Opens "Contactos Día" on a day of the sample.
    void AbrirContactos(int anio, int mes, int dia) {
        form.MonthCalendar1Click(CodificarFecha(anio, mes, dia));
        form.SBViewContactoClick(true);
    }

    template <class W>
    void Mostrar(W& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        Procesar();
    }

    template <class T>
    static T* Hijo(QWidget* w, const char* nombre) {
        T* h = w->findChild<T*>(QString::fromUtf8(nombre));
        EXPECT_NE(h, nullptr) << "no hay " << nombre;
        return h;
    }

    // A user's click on a visible, enabled button.
    static void Pulsar(QWidget* w, const char* nombre) {
        auto* b = Hijo<QAbstractButton>(w, nombre);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << nombre << " no está visible";
        ASSERT_TRUE(b->isEnabled()) << nombre << " no está activo";
        QTest::mouseClick(b, Qt::LeftButton);
        Procesar();
    }

    // A user's click on a row of a list, with modifier keys.
    static void ClicFila(QWidget* w, const char* lista, int fila,
                         Qt::KeyboardModifiers teclas = Qt::NoModifier) {
        auto* l = Hijo<ListaVarnolt>(w, lista);
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(l->isVisible());
        l->scrollTo(l->model()->index(fila, 0));
        const QRect r = l->RectFila(fila);
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(l->viewport(), Qt::LeftButton, teclas, r.center());
        Procesar();
    }

    static std::vector<std::string> Filas(QWidget* w, const char* lista) {
        std::vector<std::string> r;
        auto* l = Hijo<ListaVarnolt>(w, lista);
        for (int i = 0; l && i < l->model()->rowCount(); ++i) {
            r.push_back(S(l->model()->index(i, 0).data().toString()));
        }
        return r;
    }

    static std::vector<int> Seleccionadas(QWidget* w, const char* lista) {
        std::vector<int> r;
        auto* l = Hijo<ListaVarnolt>(w, lista);
        for (int i = 0; l && i < l->model()->rowCount(); ++i) {
            if (l->selectionModel()->isRowSelected(i, QModelIndex())) {
                r.push_back(i);
            }
        }
        return r;
    }

    static std::string Texto(QWidget* w, const char* etiqueta) {
        auto* l = Hijo<QLabel>(w, etiqueta);
        return l ? S(l->text()) : std::string();
    }

    static std::vector<std::string> Lineas(QWidget* w, const char* memo) {
        std::vector<std::string> r;
        auto* m = Hijo<QPlainTextEdit>(w, memo);
        if (m == nullptr || m->document()->isEmpty()) {
            return r;
        }
        for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
            r.push_back(S(b.text()));
        }
        return r;
    }

    // The colour of a pixel of a list row, in the view's viewport.
    static QColor Pixel(QWidget* w, const char* lista, int fila, int x) {
        auto* l = Hijo<ListaVarnolt>(w, lista);
        const QRect r = l->RectFila(fila);
        const QImage img = l->viewport()->grab().toImage();
        return img.pixelColor(r.left() + x, r.center().y());
    }

    // True when some pixel of the row (past its left edge) has the colour.
    static bool FilaTieneColor(QWidget* w, const char* lista, int fila, QColor color) {
        auto* l = Hijo<ListaVarnolt>(w, lista);
        const QRect r = l->RectFila(fila);
        const QImage img = l->viewport()->grab().toImage();
        const int fin = std::min({r.right(), r.left() + 200, img.width() - 1});
        for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y) {
            for (int x = r.left() + 3; x < fin; ++x) {
                if (img.pixelColor(x, y) == color) {
                    return true;
                }
            }
        }
        return false;
    }

    static void Captura(QWidget& w, const char* nombre) {
        fs::create_directories(VARNOLT_CAPTURAS);
        const QString ruta = QString::fromUtf8(VARNOLT_CAPTURAS) + QLatin1Char('/') +
                             QString::fromUtf8(nombre) + QStringLiteral(".png");
        EXPECT_TRUE(w.grab().save(ruta)) << S(ruta);
    }

    // The bundled sample archetype file when the build made it: its texts
    // are real sentences, better for the screenshots.
    void ArquetiposDeMuestra() {
        if (fs::exists(VARNOLT_ARQ_MUESTRA)) {
            arq.ArchivoArq = VARNOLT_ARQ_MUESTRA;
        }
    }

    Anfitrion anfitrion;
    TFormVarnolt form;
    TArquetipos arq;
    std::unique_ptr<gui::PanelContactosDia> contactos;
    std::unique_ptr<gui::PanelArquetipos> arquetipos;
    std::unique_ptr<gui::PanelCatalogoArq> catalogo;
    std::unique_ptr<gui::PanelRangos> rangos;
    std::unique_ptr<gui::PanelCSV> csv;
};

}  // namespace varnolt::prueba
