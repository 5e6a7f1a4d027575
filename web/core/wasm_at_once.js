// The core carries its WebAssembly inside its script as base64 text, so that
// a page opened from disk loads it too. Left to itself the script reads that
// text back through fetch(), whose answer waits behind the page's own
// parsing and layout; read here at once, the WebAssembly compiles on the
// browser's other threads while the page is laid out.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function (result) {
    receiveInstance(result.instance, result.module);
  }, readyPromiseReject);
  return {};  // the exports come later, through receiveInstance
};
