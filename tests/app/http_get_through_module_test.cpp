// The update check's GET through the network module: the module found and
// used, and a module that cannot be loaded reported in the status text.
#include "app/http_get_through_module.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "app/update_check.h"
#include "loopback_http_server.h"
#include "text/error.h"
#include "text/utf.h"
#include "update_prompt_fakes.h"

namespace plumade {
namespace {

const QString kModule = QStringLiteral(PLUMADE_HTTP_MODULE);

TEST(HttpGetThroughModule, ReadsTheBodyAndPassesTheClientsMessageOn) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response(404, "version=\xC3\xA9"); });
    EXPECT_EQ(HttpGetThroughModule(kModule, server.Url("/update/update.txt"), {}), u"version=\u00E9");

    std::string refused;
    {
        LoopbackHttpServer closed([](const std::string&) { return std::string(); });
        refused = closed.Url("/update/update.txt");
    }
    try {
        HttpGetThroughModule(kModule, refused, {});
        ADD_FAILURE() << "a refused connection read as an answer";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Connection refused");
    }
}

// A module that is not there, or not a module: the check fails with the
// loader's reason in the status text, and nothing else happens.
TEST(HttpGetThroughModule, AModuleThatCannotBeLoadedFailsTheCheckInTheStatusText) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notAModule = folder.filePath(QString::fromUtf8(kHttpModule));
    {
        QFile file(notAModule);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared object");
    }
    const QString missing = folder.filePath(QStringLiteral("missing/") + QString::fromUtf8(kHttpModule));
    LoopbackHttpServer server([](const std::string&) {
        return LoopbackHttpServer::Response(200, "version=9\nurl=https://a.example/");
    });
    for (const QString& module : {missing, notAModule}) {
        PromptFakes ui;
        UpdateCheckEnvironment environment;
        environment.fetch = [&](const std::string& url) { return HttpGetThroughModule(module, url, {}); };
        environment.runningVersion = [] { return std::string("1.2.0.0"); };
        environment.runOnWindowThread = [](const std::function<void()>& step) { step(); };
        RunUpdateCheck(ui.Ports(), server.Url("/update/update.txt"), environment);

        EXPECT_TRUE(ui.calls.empty()) << module.toStdString();
        ASSERT_EQ(ui.status.texts.size(), 1u) << module.toStdString();
        const std::string text = ToUtf8(ui.status.texts[0]);
        EXPECT_EQ(text.rfind("Update check failed: The network module cannot be loaded: ", 0), 0u) << text;
        EXPECT_NE(text.find(module.toStdString()), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace plumade
