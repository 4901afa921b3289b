/*
 * Turns an HttpCall into one blocking libcurl transfer and collects the outcome in an HttpReply.
 * Each call uses a fresh handle, so no connection, option or cookie carries over to the next.
 * Transport failures come back in reply.code, while an HTTP error status is still a finished
 * transfer.
 */
#include "HttpClient.h"

namespace {

size_t append(char* data, size_t size, size_t count, void* target) {
    // libcurl may call this many times for one body, so each piece is added to the end. Returning
    // any other count than the one received would abort the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

HttpReply perform(const HttpCall& call) {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.code = CURLE_FAILED_INIT;
        return reply;
    }
    curl_slist* headers = nullptr;
    for (const std::string& h : call.headers) headers = curl_slist_append(headers, h.c_str());
    curl_slist* resolve = nullptr;
    for (const std::string& r : call.resolve) resolve = curl_slist_append(resolve, r.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    curl_easy_setopt(curl, CURLOPT_CAINFO, call.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, call.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (call.decodeContent) curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    const std::string body = call.body.value_or(std::string());  // libcurl reads it during the transfer
    if (call.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    } else if (call.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    }
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    // libcurl keeps pointers to these lists and does not copy them, so they may be freed only
    // after the transfer has ended.
    curl_slist_free_all(headers);
    curl_slist_free_all(resolve);
    curl_easy_cleanup(curl);
    return reply;
}
