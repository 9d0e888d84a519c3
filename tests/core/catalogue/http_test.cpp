// The HTTP client's protocol logic on byte streams: addresses, the request,
// the answer read in any split, redirections and the failure texts.

#include "catalogue/http_transfer.h"
#include "growth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qw {
namespace {

TEST(HttpAddress, ParsesAndRefuses) {
    struct Case {
        const char* text;
        bool ok;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
        const char* user;
    };
    const Case cases[] = {
        {"www.gutenberg.org", true, "http", "www.gutenberg.org", 80, "/", ""},
        {"  HTTPS://Host/dirs/a.zip?x=1 ", true, "https", "Host", 443, "/dirs/a.zip?x=1", ""},
        {"http://u:pw@h:8080/x/", true, "http", "h", 8080, "/x/", "u"},
        {"h?q", true, "http", "h", 80, "/?q", ""},
        {"https://h:65535", true, "https", "h", 65535, "/", ""},
        {"h:0", false, "", "", 0, "", ""},
        {"h:65536", false, "", "", 0, "", ""},
        {"h:8a", false, "", "", 0, "", ""},
        {"h:", false, "", "", 0, "", ""},
        {"ftp://h/x", false, "", "", 0, "", ""},
        {"http:///x", false, "", "", 0, "", ""},
        {"", false, "", "", 0, "", ""},
        {"http://h\r\nX: y/", false, "", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<HttpAddress> a = ParseHttpAddress(c.text);
        ASSERT_EQ(a.has_value(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(a->scheme, c.scheme);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->path, c.path);
        EXPECT_EQ(a->user, c.user);
    }
    EXPECT_EQ(ParseHttpAddress("https://h:8443/p")->text(), "https://h:8443/p");
    EXPECT_EQ(ParseHttpAddress("h:80/p")->text(), "http://h/p");
}

TEST(HttpAddress, DocumentNameAndLocation) {
    const std::pair<const char*, const char*> names[] = {{"/dirs/GUTINDEX.zip", "GUTINDEX.zip"},
                                                         {"/dirs/", "dirs"},
                                                         {"/", "document.htm"},
                                                         {"/a/b.txt?x=/y", "b.txt"},
                                                         {"", "document.htm"},
                                                         {"/a//", "a"}};
    for (const auto& [path, name] : names)
        EXPECT_EQ(DocumentName(path), name) << path;

    const HttpAddress base = *ParseHttpAddress("https://h:8443/dirs/1/2/file.txt?q");
    const std::pair<const char*, const char*> locations[] = {
        {"http://other/x", "http://other/x"},
        {"//cdn.h/y", "https://cdn.h/y"},
        {"/root.htm", "https://h:8443/root.htm"},
        {"file2.txt", "https://h:8443/dirs/1/2/file2.txt"},
        {"../up.txt", "https://h:8443/dirs/1/2/../up.txt"},
        {"  /trimmed  ", "https://h:8443/trimmed"},
    };
    for (const auto& [location, expected] : locations) {
        const std::optional<HttpAddress> next = ResolveLocation(base, location);
        ASSERT_TRUE(next) << location;
        EXPECT_EQ(next->text(), expected);
    }
    EXPECT_FALSE(ResolveLocation(base, ""));
    EXPECT_FALSE(ResolveLocation(base, "gopher://x/"));
}

TEST(HttpRequest, BuildsTheLinesInOrder) {
    HttpRequestOptions o;
    EXPECT_EQ(BuildHttpRequest(HttpMethod::Get, *ParseHttpAddress("h/dirs/a b\r\n.txt"), o),
              "GET /dirs/a%20b%0D%0A.txt HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "User-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: h\r\n\r\n");

    o.sender = "me@x";
    o.reference = "http://r/";
    o.accept.clear();
    o.agent = "Agent\r\nInjected: yes";
    o.noCache = true;
    o.modifiedSince = 784111777; // Sun, 06 Nov 1994 08:49:37 GMT
    o.username = "Aladdin";
    o.password = "open sesame";
    o.proxy = "proxy";
    o.proxyUsername = "p";
    o.proxyPassword = "q";
    o.cookie = "a=1";
    o.rangeBegin = 100;
    EXPECT_EQ(BuildHttpRequest(HttpMethod::Post, *ParseHttpAddress("https://h:81/x"), o, 12),
              "POST https://h:81/x HTTP/1.0\r\n"
              "From: me@x\r\n"
              "Referer: http://r/\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "User-Agent: AgentInjected: yes\r\n"
              "Host: h\r\n"
              "Pragma: no-cache\r\n"
              "Content-Length: 12\r\n"
              "If-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT\r\n"
              "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
              "Proxy-Authorization: Basic cDpx\r\n"
              "Cookie: a=1\r\n"
              "Range: bytes=100-\r\n\r\n");

    HttpRequestOptions head;
    head.accept.clear();
    head.agent.clear();
    head.rangeBegin = 5;
    head.rangeEnd = 9;
    EXPECT_EQ(BuildHttpRequest(HttpMethod::Head, *ParseHttpAddress("h"), head),
              "HEAD / HTTP/1.0\r\nHost: h\r\nRange: bytes=5-9\r\n\r\n");

    const std::pair<const char*, const char*> base64[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, coded] : base64)
        EXPECT_EQ(Base64(plain), coded);
}

struct Answer {
    HttpResponseParser::Step step = HttpResponseParser::Step::More;
    HttpResults results;
    std::string body;
};

// Feeds the answer in pieces of `piece` bytes (0: whole), then closes when
// the answer still wants more.
Answer Feed(const std::string& bytes, size_t piece, HttpMethod method = HttpMethod::Get,
            HttpLimits limits = {}) {
    Answer a;
    HttpResponseParser parser(method, limits);
    const HttpBodySink sink = [&a](std::string_view chunk) {
        a.body.append(chunk);
        return true;
    };
    const size_t step = piece == 0 ? bytes.size() + 1 : piece;
    for (size_t pos = 0; pos < bytes.size() && a.step == HttpResponseParser::Step::More;
         pos += step)
        a.step = parser.receive(std::string_view(bytes).substr(pos, step), a.results, sink);
    if (a.step == HttpResponseParser::Step::More)
        a.step = parser.closed(a.results);
    return a;
}

TEST(HttpResponse, ReadsAnswersInEverySplit) {
    using Step = HttpResponseParser::Step;
    struct Case {
        const char* name;
        std::string bytes;
        HttpMethod method;
        Step step;
        int status;
        std::string text;
        std::int64_t announced;
        std::string body;
        std::string mime;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: Text/Plain\r\nContent-Length: 5\r\n"
                           "Accept-Ranges: bytes\r\n\r\nhello";
    const Case cases[] = {
        {"ok", ok, HttpMethod::Get, Step::Done, 200, "OK", 5, "hello", "text/plain"},
        {"extra bytes after the length", ok + "GARBAGE", HttpMethod::Get, Step::Done, 200, "OK", 5,
         "hello", "text/plain"},
        {"head", "HTTP/1.0 200 OK\r\nContent-Length: 99\r\n\r\n", HttpMethod::Head, Step::Done, 200,
         "OK", 99, "", ""},
        {"no length, LF lines", "HTTP/1.0 200 Fine\nX:y\n\nbody\r\nrest", HttpMethod::Get,
         Step::Done, 200, "Fine", -1, "body\r\nrest", ""},
        {"truncated", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", HttpMethod::Get,
         Step::Failed, 404, "Connection closed after 3 of 10 bytes", 10, "abc", ""},
        {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope", HttpMethod::Get,
         Step::Done, 404, "Not Found", 4, "", ""},
        {"server error", "HTTP/1.0 500 Internal Server Error\r\n\r\n", HttpMethod::Get, Step::Done,
         500, "Internal Server Error", -1, "", ""},
        {"no header", "<html><body>x</body>\r\nmore", HttpMethod::Get, Step::Done, 0, "", -1,
         "<html><body>x</body>\r\nmore", "text/html"},
        {"no status line", "Server: x\r\n\r\nbody", HttpMethod::Get, Step::Failed, 404,
         http_failure::kNoStatusLine, -1, "", ""},
        {"bad status", "HTTP/1.1 2x0 OK\r\n\r\n", HttpMethod::Get, Step::Failed, 404,
         "Invalid HTTP status line: HTTP/1.1 2x0 OK", -1, "", ""},
        {"closed in header", "HTTP/1.1 200 OK\r\nContent-", HttpMethod::Get, Step::Failed, 404,
         http_failure::kClosedInHeader, -1, "", ""},
        {"empty answer", "", HttpMethod::Get, Step::Failed, 404, http_failure::kClosedInHeader, -1,
         "", ""},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         HttpMethod::Get, Step::Failed, 404, "Unsupported transfer encoding: chunked", -1, "", ""},
        {"redirect", "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\nignored", HttpMethod::Get,
         Step::Redirect, 302, "Found", -1, "", ""},
        {"location without 3xx", "HTTP/1.1 200 OK\r\nLocation: /x\r\n\r\nbody", HttpMethod::Get,
         Step::Done, 200, "OK", -1, "body", ""},
        {"bad length ignored", "HTTP/1.0 200 OK\r\nContent-Length: -5\r\n\r\nab", HttpMethod::Get,
         Step::Done, 200, "OK", -1, "ab", ""},
        {"zero length", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", HttpMethod::Get, Step::Done,
         200, "OK", 0, "", ""},
        {"status text with blanks", "HTTP/1.1 200 \r\n\r\n", HttpMethod::Get, Step::Done, 200, "",
         -1, "", ""},
    };
    for (const Case& c : cases) {
        for (size_t piece : {size_t{0}, size_t{1}, size_t{2}, size_t{7}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const Answer a = Feed(c.bytes, piece, c.method);
            EXPECT_EQ(a.step, c.step);
            EXPECT_EQ(a.results.status, c.status);
            EXPECT_EQ(a.results.statusText, c.text);
            EXPECT_EQ(a.results.announcedLength, c.announced);
            EXPECT_EQ(a.body, c.body);
            EXPECT_EQ(a.results.receivedCount, static_cast<std::int64_t>(c.body.size()));
            EXPECT_EQ(a.results.mimeType, c.mime);
        }
    }
}

TEST(HttpResponse, HeaderFieldsAndLimits) {
    const Answer a = Feed("HTTP/1.1 206 Partial\r\nContent-Range: bytes 100-199/500\r\n"
                          "Set-Cookie: a=1\r\nWWW-Authenticate: Basic\r\n"
                          "location:   http://x/y  \r\nno colon here\r\n\r\n",
                          3);
    EXPECT_EQ(a.results.rangeBegin, 100);
    EXPECT_EQ(a.results.rangeEnd, 199);
    EXPECT_EQ(a.results.cookies, std::vector<std::string>{"a=1"});
    EXPECT_EQ(a.results.authenticate, std::vector<std::string>{"Basic"});
    EXPECT_EQ(a.results.location, "http://x/y");
    EXPECT_EQ(a.results.receivedHeaders.size(), 6u);
    EXPECT_EQ(a.results.receivedHeaders.back(), "no colon here");

    using Step = HttpResponseParser::Step;
    HttpLimits limits;
    const Answer longLine =
        Feed("HTTP/1.0 200 OK\r\nX: " + std::string(9000, 'a'), 1000, HttpMethod::Get, limits);
    EXPECT_EQ(longLine.step, Step::Failed);
    EXPECT_EQ(longLine.results.statusText, http_failure::kLineTooLong);

    std::string manyLines = "HTTP/1.0 200 OK\r\n";
    while (manyLines.size() < 70 * 1024)
        manyLines += "X-Padding: " + std::string(100, 'p') + "\r\n";
    const Answer big = Feed(manyLines + "\r\nbody", 4096, HttpMethod::Get, limits);
    EXPECT_EQ(big.step, Step::Failed);
    EXPECT_EQ(big.results.statusText, "HTTP header larger than 65536 bytes");

    limits.maxBody = 4;
    const Answer capped = Feed("HTTP/1.0 200 OK\r\n\r\n12345", 1, HttpMethod::Get, limits);
    EXPECT_EQ(capped.step, Step::Failed);
    EXPECT_EQ(capped.results.statusText, "Document larger than 4 bytes");
    EXPECT_EQ(capped.body, "1234");
    EXPECT_EQ(Feed("HTTP/1.0 200 OK\r\n\r\n1234", 1, HttpMethod::Get, limits).step, Step::Done);

    HttpResponseParser refusing(HttpMethod::Get, HttpLimits{});
    HttpResults r;
    EXPECT_EQ(
        refusing.receive("HTTP/1.0 200 OK\r\n\r\ndata", r, [](std::string_view) { return false; }),
        Step::Failed);
    EXPECT_EQ(r.statusText, http_failure::kNotStored);
}

TEST(HttpTransfer, FollowsRedirectionsUpToTheLimit) {
    HttpRequestOptions options;
    options.proxy.clear();
    HttpTransfer t(options, HttpLimits{});
    HttpResults r;
    ASSERT_TRUE(t.start(HttpMethod::Get, "https://h/a/b", r));
    EXPECT_TRUE(t.secure());
    EXPECT_EQ(t.connectHost(), "h");
    EXPECT_EQ(t.connectPort(), 443);
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(t.receive("HTTP/1.1 301 Moved\r\nLocation: c" + std::to_string(i) + "\r\n\r\n", r,
                            nullptr),
                  HttpTransfer::Step::Redirect);
        ASSERT_TRUE(t.followRedirect(r)) << i;
        EXPECT_EQ(r.status, 0); // fresh results for the new request
        EXPECT_EQ(t.address().text(), "https://h/a/c" + std::to_string(i));
    }
    EXPECT_EQ(t.request().substr(0, 22), "GET /a/c10 HTTP/1.0\r\nA");
    ASSERT_EQ(t.receive("HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", r, nullptr),
              HttpTransfer::Step::Redirect);
    EXPECT_FALSE(t.followRedirect(r));
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.statusText, "More than 10 redirections");

    ASSERT_TRUE(t.start(HttpMethod::Get, "h/x", r));
    ASSERT_EQ(t.receive("HTTP/1.1 302 Found\r\nLocation: ftp://elsewhere/\r\n\r\n", r, nullptr),
              HttpTransfer::Step::Redirect);
    EXPECT_FALSE(t.followRedirect(r));
    EXPECT_EQ(r.statusText, "Invalid redirection: ftp://elsewhere/");

    EXPECT_FALSE(t.start(HttpMethod::Get, "h:99999", r));
    EXPECT_EQ(r.statusText, "Invalid address: h:99999");

    HttpRequestOptions viaProxy;
    viaProxy.proxy = "proxy";
    viaProxy.proxyPort = 3128;
    HttpTransfer p(viaProxy, HttpLimits{});
    ASSERT_TRUE(p.start(HttpMethod::Get, "h/x", r));
    EXPECT_EQ(p.connectHost(), "proxy");
    EXPECT_EQ(p.connectPort(), 3128);
}

TEST(HttpResponse, HeaderInSingleBytesIsLinear) {
    auto work = [](size_t lines) {
        std::string answer = "HTTP/1.0 200 OK\r\n";
        for (size_t i = 0; i < lines; ++i)
            answer += "X-A: b\r\n";
        HttpLimits limits;
        limits.maxHeader = answer.size() + 8;
        const Answer a = Feed(answer + "\r\n", 1, HttpMethod::Get, limits);
        ASSERT_EQ(a.results.receivedHeaders.size(), lines + 1);
    };
    EXPECT_LT(test::GrowthRatio(work, 20000), test::kLinearGrowthBound);
}

} // namespace
} // namespace qw
