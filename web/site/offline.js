// Installable and offline, when the page comes from a web server: the web
// app manifest that lets a browser install the page as an app, and the
// service worker (service-worker.js) that keeps the site for use without
// the network. A page opened from a file has neither: browsers give file:
// pages no service worker, and refuse them the manifest. The two files'
// names come from web/assemble_site.py, which writes them.
import { MANIFEST, SERVICE_WORKER } from "site-files";

export function keepForOffline() {
  if (!["http:", "https:"].includes(location.protocol)) return;
  const link = document.createElement("link");
  link.rel = "manifest";
  link.href = MANIFEST;
  document.head.append(link);
  if ("serviceWorker" in navigator) navigator.serviceWorker.register(SERVICE_WORKER);
}
