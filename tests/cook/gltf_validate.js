// Checks glTF files with the reference validator: prints each error and exits 1 when
// any file has one. Usage: node gltf_validate.js FILE... (the module found through NODE_PATH).
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

async function check(file) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const report = await validator.validateBytes(bytes, {
        uri: file,
        externalResourceFunction: (uri) => new Promise((resolve, reject) => {
            fs.readFile(path.resolve(path.dirname(file), decodeURIComponent(uri)), (err, data) => {
                if (err) { reject(err.toString()); } else { resolve(new Uint8Array(data)); }
            });
        }),
    });
    for (const issue of report.issues.messages) {
        if (issue.severity === 0) {
            console.log(file + ': ' + issue.code + ' ' + issue.message + ' at ' + issue.pointer);
        }
    }
    return report.issues.numErrors;
}

(async () => {
    let errors = 0;
    for (const file of process.argv.slice(2)) {
        errors += await check(file);
    }
    process.exit(errors === 0 ? 0 : 1);
})();
